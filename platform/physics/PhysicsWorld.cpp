/*
 * Keeps a table of colliders, each backed by a Bullet rigid body, and offers creation, motion,
 * queries and touch events on them. Calls resolve a collider id to a slot, change the slot and its
 * body together, and take the body out of its Bullet world and back when pairing or filing depends
 * on the change. Simulated colliders live in a stepped world, query-only ones in a second world
 * that rays, sweeps and overlap tests also visit. Step advances the first world, compares its
 * contacts with the previous set and queues begin and end events until DrainEvents hands them
 * over.
 */
#include "platform/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace platform {

namespace {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The component order matters: Bullet's constructor takes x, y, z, w, while glm's, used in the
// reverse conversion, takes w first.
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Gives the same key for both orders of a pair by putting the smaller index in the high half: (7,
// 3) and (3, 7) both become 3 << 32 | 7. Sorting by key therefore sorts by lower index, then by
// higher index, and DestroyCollider can split a key back into its two halves.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// A trigger overlaps only when the shapes really intersect; Bullet keeps manifold points up to a
// small positive distance, which is not an overlap.
constexpr btScalar kTriggerSlop = 0.0f;
// Resting contacts hover around zero distance; a little slack keeps them from flickering.
constexpr btScalar kContactSlop = 0.001f;
// Smallest box half extent; flat boxes still need volume for the narrow phase.
constexpr float kMinHalfExtent = 0.005f;
// Upper limit of the collision margin given to boxes; BuildShape goes below it when the thinnest
// half extent is under 0.08.
constexpr btScalar kBoxMargin = 0.04f;

// False when a component is NaN or infinite. Public calls test their input with it, since one such
// value in a body's transform or velocity would spread through Bullet's bounds and solver.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Builds the shape a description asks for; false when it cannot be built.
bool BuildShape(const ColliderDesc& desc, BodyType body, std::unique_ptr<btTriangleIndexVertexArray>& meshInterface,
                std::unique_ptr<btCollisionShape>& shape) {
    if (!Finite(desc.center)) return false;
    switch (desc.shape) {
        case ColliderShape::Box: {
            const glm::vec3 h = desc.halfExtents;
            // Writing the test as a negated "greater than zero" turns down zero and negative
            // extents alike.
            if (!Finite(h) || !(h.x > 0 && h.y > 0 && h.z > 0)) return false;
            // Raises thin sides instead of refusing them: half extents (1, 0.001, 1) become (1,
            // 0.005, 1), and the margin set below is then 0.0025.
            const glm::vec3 he = glm::max(h, glm::vec3(kMinHalfExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(he));
            // Bullet's margin lies inside the box; a thin box needs a thinner one.
            box->setMargin(std::min(kBoxMargin, btScalar(std::min({he.x, he.y, he.z}) * 0.5f)));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            if (!(desc.radius > 0 && std::isfinite(desc.radius))) return false;
            shape = std::make_unique<btSphereShape>(desc.radius);
            break;
        case ColliderShape::Capsule: {
            if (!(desc.radius > 0 && std::isfinite(desc.radius) && std::isfinite(desc.height))) return false;
            // The description gives the height from tip to tip, while Bullet wants the length of
            // the cylinder between the two cap centres. Radius 0.5 and height 2 give a cylinder of
            // 1; height 0.6 would give -0.4, so it is clamped to 0 and the capsule becomes a
            // sphere of radius 0.5.
            const float cylinder = std::max(0.0f, desc.height - 2.0f * desc.radius);
            shape = std::make_unique<btCapsuleShape>(desc.radius, cylinder);
            break;
        }
        case ColliderShape::TriangleMesh: {
            const TriangleMeshData* m = desc.mesh.get();
            // Meshes are accepted for static bodies only, because Bullet's BVH triangle shape is
            // made for geometry that does not move. The index count must be a multiple of three,
            // as each triangle takes three in a row.
            if (!m || body != BodyType::Static || m->indices.empty() || m->indices.size() % 3 != 0 ||
                m->vertices.empty())
                return false;
            // Bullet follows indices into the vertex array without checking them, so one past the
            // end must be refused here, before the tree is built.
            for (uint32_t i : m->indices)
                if (i >= m->vertices.size()) return false;
            for (const glm::vec3& v : m->vertices)
                if (!Finite(v)) return false;
            btIndexedMesh part;
            part.m_numTriangles = int(m->indices.size() / 3);
            // The part holds raw pointers into the mesh data and copies nothing. The slot keeps
            // the shared mesh for as long as the shape exists, or these pointers would dangle.
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
            part.m_triangleIndexStride = 3 * sizeof(uint32_t);
            part.m_numVertices = int(m->vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->vertices.data());
            part.m_vertexStride = sizeof(glm::vec3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            meshInterface = std::make_unique<btTriangleIndexVertexArray>();
            meshInterface->addIndexedMesh(part, PHY_INTEGER);
            // The constructor walks the triangles to build its tree, so the mesh interface has to
            // be filled first. The shape keeps a plain pointer to the interface, which the caller
            // must store next to it.
            shape = std::make_unique<btBvhTriangleMeshShape>(meshInterface.get(), true);
            break;
        }
    }
    return true;
}

}  // namespace

// Holds the Bullet objects and the slot table. Member order matters here: dispatchers, broadphases
// and solver come before the worlds built from them, and members are destroyed in reverse.
struct PhysicsWorld::Impl {
    // One entry of the collider table, reused after destruction. The body points to the shape, the
    // shape to the mesh interface, and that to the mesh data; declaring them in the opposite order
    // means they are destroyed user first. Bullet refers to a slot by index and not by address,
    // because the table may move its entries when it grows.
    struct Slot {
        // Raised each time the slot is freed, so an id handed out earlier no longer matches once
        // the slot holds another collider.
        uint32_t generation = 1;
        bool alive = false;
        std::shared_ptr<const TriangleMeshData> mesh;
        std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
        ColliderShape shapeType = ColliderShape::Box;
        BodyType type = BodyType::Static;
        float mass = 1.0f;
        int layer = 0;
        bool trigger = false;
        // What the caller asked for, while `inWorld` tells whether the body is registered with
        // Bullet right now. They differ for a moment when a setter takes a body out and puts it
        // back.
        bool enabled = true;
        bool inWorld = false;
        bool useGravity = true;
        uint64_t user = 0;
        // Colliders sharing a nonzero group neither pair nor block each other's sweeps; 0 stands
        // for no group.
        uint64_t group = 0;
        bool queryOnly = false;
        // Offset of the shape from the pose the caller sees, in that pose's local space.
        // BodyTransform adds it and GetTransform takes it off.
        glm::vec3 center{0.0f};
        uint32_t ignoreCount = 0;  // entries of `ignored` naming this slot; skips the set lookup
    };

    // One row per touching pair: a trigger overlap or a contact between solids.
    struct PairState {
        uint64_t key = 0;
        bool trigger = false;
        ColliderId a;
        ColliderId b;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        bool operator<(const PairState& o) const { return key < o.key; }
    };

    // Bullet's pair cache asks this before it stores a pair, so a refused pair costs no narrow
    // phase work and yields no events. It replaces Bullet's own group and mask test. The user
    // indices on the bodies lead back to the slots.
    class PairFilter : public btOverlapFilterCallback {
    public:
        explicit PairFilter(const Impl& w) : world(w) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return world.ShouldPair(a->getUserIndex(), b->getUserIndex());
        }

    private:
        const Impl& world;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter{*this};
    // Query-only colliders live in a world of their own that is never stepped: its broadphase
    // keeps their bounds for queries and never searches for pairs.
    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld queryWorld{&queryDispatcher, &queryBroadphase, &config};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Indexed by `ColliderId::index`. Growing it can move the entries, so a Slot pointer or
    // reference must not be kept across CreateCollider.
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    // Counted separately because `slots` also contains freed entries.
    size_t liveCount = 0;
    // Pair keys whose collisions are switched off. For each key both slots count one in
    // `ignoreCount`, and the quick tests elsewhere depend on those counts being exact.
    std::unordered_set<uint64_t> ignored;
    std::vector<PairState> overlaps;  // sorted by key
    // Working list for TrackPairs; it trades places with `overlaps` after each step, so both keep
    // their allocated memory.
    std::vector<PairState> scratch;
    std::vector<PhysicsEvent> events;

    Impl() {
        world.setGravity(ToBt(gravity));
        // Only moving bodies get their bounds refreshed each step; static ones are refreshed when
        // teleported.
        world.setForceUpdateAllAabbs(false);
        // Has Bullet process overlapping pairs in a sorted order rather than in the order of its
        // hash table, which makes results repeatable for the same input.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        // Moved proxies are paired once per step, tree against tree, rather than each one against
        // both trees as it moves: a crowd of teleported characters otherwise walks the trees a
        // thousand times a step. Pairs still appear on the step after the move, as before.
        broadphase.m_deferedcollide = true;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        queryBroadphase.m_deferedcollide = true;
        queryWorld.setForceUpdateAllAabbs(false);
    }

    // The slots are declared after the worlds and so die before them. Taking the bodies out first
    // keeps the worlds' own destructors from visiting freed bodies.
    ~Impl() {
        for (Slot& s : slots)
            if (s.alive) RemoveFromWorld(s);
    }

    // Runs a query on both worlds with one callback, so closest-hit limits carry over.
    template <class F>
    void ForBothWorlds(F&& f) {
        f(static_cast<btCollisionWorld&>(world));
        f(queryWorld);
    }

    // Refreshes the bounds in whichever world holds the body. Out of the world there is nothing to
    // refresh, because adding the body computes its bounds from the current transform.
    void UpdateAabb(Slot& s) {
        if (!s.inWorld) return;
        if (s.queryOnly)
            queryWorld.updateSingleAabb(s.body.get());
        else
            world.updateSingleAabb(s.body.get());
    }

    // Decides whether two slots may form a broadphase pair. Bullet keeps the answer by keeping the
    // pair, so changing one of the properties read here has no effect on existing pairs until the
    // body rejoins the world or the pair is edited directly, as IgnoreCollision does. Layers are
    // not consulted; they matter to queries and character moves.
    bool ShouldPair(int ia, int ib) const {
        // A negative user index belongs to an object without a slot.
        if (ia < 0 || ib < 0) return false;
        const Slot& a = slots[size_t(ia)];
        const Slot& b = slots[size_t(ib)];
        if (a.type == BodyType::Static && b.type == BodyType::Static) return false;
        // Solids touch only when one of them is dynamic: kinematic bodies pass through static and
        // kinematic ones without contacts, which spares the narrow phase for every idle character
        // standing on the floor.
        if (!a.trigger && !b.trigger && a.type != BodyType::Dynamic && b.type != BodyType::Dynamic) return false;
        if (a.group != 0 && a.group == b.group) return false;
        // An ignored pair adds one to both counts, so if either is zero the pair cannot be in the
        // set and the hash lookup is skipped.
        if (a.ignoreCount && b.ignoreCount && ignored.count(PairKey(uint32_t(ia), uint32_t(ib))))
            return false;
        return true;
    }

    // Turns an id into its slot, or null when the id is out of range, destroyed or stale. If slot
    // 3 held generation 1 and was freed and reused, it now has generation 2, and the id {3, 1}
    // finds nothing.
    Slot* Get(ColliderId id) {
        if (!id.IsValid() || id.index >= slots.size()) return nullptr;
        Slot& s = slots[id.index];
        return s.alive && s.generation == id.generation ? &s : nullptr;
    }
    const Slot* Get(ColliderId id) const { return const_cast<Impl*>(this)->Get(id); }

    // Gives a dynamic body a new linear or angular velocity (`set` names which) and wakes it;
    // other bodies and non-finite values are left alone.
    void SetVelocity(ColliderId id, const glm::vec3& velocity, void (btRigidBody::*set)(const btVector3&)) {
        Slot* s = Get(id);
        if (!s || s->type != BodyType::Dynamic || !Finite(velocity)) return;
        ((*s->body).*set)(ToBt(velocity));
        s->body->activate(true);
    }

    // Builds the id from the slot's current generation, so it is meant for indices of live
    // colliders, such as those read from a body that is still in a world.
    ColliderId IdOf(uint32_t index) const { return {index, slots[index].generation}; }

    // Places the body at the shape's centre, which is the pose's position plus the centre offset
    // turned by its rotation. With position (5, 0, 0), no rotation and centre (0, 1, 0) the body
    // sits at (5, 1, 0). The rotation is normalized because callers may pass one that is not of
    // unit length.
    btTransform BodyTransform(const Slot& s, const BodyPose& pose) const {
        btTransform t;
        t.setRotation(ToBt(glm::normalize(pose.rotation)));
        t.setOrigin(ToBt(pose.position + glm::normalize(pose.rotation) * s.center));
        return t;
    }

    // Brings mass, inertia, flags and gravity of the body in line with the slot. It needs the
    // final shape, since inertia is computed from it, and is called while the body is out of the
    // world, because Bullet sorts bodies by kind when they are added.
    void ApplyBodyType(Slot& s) {
        btRigidBody& body = *s.body;
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (s.type == BodyType::Dynamic) {
            btVector3 inertia(0, 0, 0);
            s.shape->calculateLocalInertia(s.mass, inertia);
            body.setMassProps(s.mass, inertia);
        } else {
            // Mass 0 makes Bullet mark the body static by itself. The `flags` value was read
            // before this and is written back afterwards, so a kinematic body ends up with the
            // kinematic flag alone.
            body.setMassProps(0, btVector3(0, 0, 0));
            flags |= s.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                : btCollisionObject::CF_KINEMATIC_OBJECT;
            // Clears what is left from a time as a dynamic body, so that contacts do not see a
            // moving surface where nothing moves.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (s.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        else
            flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        // The world-space inertia is cached in the body and has to be recomputed after the mass
        // properties change.
        body.updateInertiaTensor();
        ApplyGravity(s);
    }

    // Gives the body the world's gravity or none. The flag keeps Bullet from assigning world
    // gravity on its own, which it does when a body is added and when the world's gravity is set.
    void ApplyGravity(Slot& s) {
        int f = s.body->getFlags();
        if (s.type == BodyType::Dynamic && s.useGravity) {
            s.body->setFlags(f & ~BT_DISABLE_WORLD_GRAVITY);
            s.body->setGravity(ToBt(gravity));
        } else {
            s.body->setFlags(f | BT_DISABLE_WORLD_GRAVITY);
            s.body->setGravity(btVector3(0, 0, 0));
        }
    }

    // Registers the body with the world its slot names and sets the activation state that suits
    // its type. The -1 arguments switch on each group and mask bit, leaving the filtering to
    // ShouldPair and the query callbacks.
    void AddToWorld(Slot& s) {
        if (s.inWorld) return;
        if (s.queryOnly)
            queryWorld.addCollisionObject(s.body.get(), -1, -1);
        else
            world.addRigidBody(s.body.get(), -1, -1);
        s.inWorld = true;
        switch (s.type) {
            // The plain setter refuses to leave DISABLE_DEACTIVATION, so a former kinematic body
            // turned dynamic would stay awake for good; forcing the state avoids that. Sleeping
            // static bodies are skipped by the per-step bounds refresh, while kinematic ones stay
            // active so that their movement is noticed each step.
            case BodyType::Static: s.body->forceActivationState(ISLAND_SLEEPING); break;
            case BodyType::Kinematic: s.body->forceActivationState(DISABLE_DEACTIVATION); break;
            case BodyType::Dynamic: s.body->forceActivationState(ACTIVE_TAG); s.body->activate(true); break;
        }
        ApplyGravity(s);
    }

    // Takes the body out of the world that `queryOnly` names, so that flag must not change while
    // the body is registered. Its broadphase pairs go with it, but the rows in `overlaps` stay;
    // callers that want end events now call EndPairsOf as well.
    void RemoveFromWorld(Slot& s) {
        if (!s.inWorld) return;
        if (s.queryOnly)
            queryWorld.removeCollisionObject(s.body.get());
        else
            world.removeRigidBody(s.body.get());
        s.inWorld = false;
    }

    // Queues an event with the user data as it stands now, so the values survive later changes or
    // the destruction of the collider. Both ids must still resolve at this point, otherwise the
    // user data is reported as 0. Point and normal are filled in for the start of a contact only.
    void Emit(PhysicsEventType type, const PairState& p) {
        PhysicsEvent e;
        e.type = type;
        e.a = p.a;
        e.b = p.b;
        const Slot* sa = Get(p.a);
        const Slot* sb = Get(p.b);
        e.userA = sa ? sa->user : 0;
        e.userB = sb ? sb->user : 0;
        if (type == PhysicsEventType::ContactBegin) {
            e.point = p.point;
            e.normal = p.normal;
        }
        events.push_back(e);
    }

    void EmitEnd(const PairState& p) {
        Emit(p.trigger ? PhysicsEventType::TriggerExit : PhysicsEventType::ContactEnd, p);
    }
    void EmitBegin(const PairState& p) {
        Emit(p.trigger ? PhysicsEventType::TriggerEnter : PhysicsEventType::ContactBegin, p);
    }

    // Ends every overlap and contact of a slot at once (disable, destroy).
    void EndPairsOf(uint32_t index) {
        for (const PairState& p : overlaps)
            if (p.a.index == index || p.b.index == index) EmitEnd(p);
        std::erase_if(overlaps, [index](const PairState& p) { return p.a.index == index || p.b.index == index; });
    }

    // Reads the narrow phase's manifolds after a step and turns changes into events.
    void TrackPairs() {
        scratch.clear();
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int i0 = m->getBody0()->getUserIndex();
            const int i1 = m->getBody1()->getUserIndex();
            if (i0 < 0 || i1 < 0) continue;
            const Slot& s0 = slots[size_t(i0)];
            const Slot& s1 = slots[size_t(i1)];
            const bool trigger = s0.trigger || s1.trigger;
            // Starting from the slop and accepting smaller or equal distances does two jobs: it
            // finds the deepest point and leaves `bestPoint` at -1 when nothing is close enough.
            // For solids, points at 0.0005 and -0.01 select the second, while a lone point at
            // 0.002 counts as no contact. For a trigger 0.0005 is already too far.
            btScalar best = trigger ? kTriggerSlop : kContactSlop;
            int bestPoint = -1;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btScalar d = m->getContactPoint(p).getDistance();
                if (d <= best) {
                    best = d;
                    bestPoint = p;
                }
            }
            if (bestPoint < 0) continue;
            PairState ps;
            ps.key = PairKey(uint32_t(i0), uint32_t(i1));
            ps.trigger = trigger;
            const uint32_t lo = uint32_t(std::min(i0, i1));
            const uint32_t hi = uint32_t(std::max(i0, i1));
            if (trigger) {
                // The trigger comes first; with two triggers the lower id does.
                const bool loIsTrigger = slots[lo].trigger;
                ps.a = IdOf(loIsTrigger ? lo : hi);
                ps.b = IdOf(loIsTrigger ? hi : lo);
            } else {
                ps.a = IdOf(lo);
                ps.b = IdOf(hi);
                const btManifoldPoint& cp = m->getContactPoint(bestPoint);
                // Bullet records one point on each surface; the event gets the middle between
                // them.
                ps.point = ToGlm((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5));
                // Bullet's normal points from body1 to body0; ours from b to a.
                const glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
                // When body0 has the lower index it is `a`, and the normal already points from b
                // to a. Otherwise the roles are swapped and the sign has to follow.
                ps.normal = uint32_t(i0) == lo ? n : -n;
            }
            scratch.push_back(ps);
        }
        std::sort(scratch.begin(), scratch.end());
        // Should two bodies have more than one manifold, a single row remains for them, so one
        // touch raises one event. This relies on the sort just before, which puts equal keys side
        // by side.
        scratch.erase(std::unique(scratch.begin(), scratch.end(),
                                  [](const PairState& x, const PairState& y) { return x.key == y.key; }),
                      scratch.end());

        // Ends first, then begins, each in key order.
        auto gone = [](const PairState& old, const std::vector<PairState>& now) {
            auto it = std::lower_bound(now.begin(), now.end(), old);
            return it == now.end() || it->key != old.key || it->trigger != old.trigger;
        };
        for (const PairState& p : overlaps)
            if (gone(p, scratch)) EmitEnd(p);
        for (const PairState& p : scratch)
            if (gone(p, overlaps)) EmitBegin(p);
        std::swap(overlaps, scratch);
    }

    // NotHandled passes the shape on to Bullet's own ray test, whereas Miss is a final answer and
    // keeps Bullet from trying.
    enum class Analytic { NotHandled, Miss, Hit };

    // Exact ray tests for the convex primitives, much cheaper than Bullet's general convex cast.
    // The segment runs from `from` (fraction 0) to `to` (fraction 1). A ray starting inside the
    // shape misses it.
    static Analytic RayPrimitive(const btCollisionObject* o, const btVector3& from, const btVector3& to,
                                 btScalar& fraction, btVector3& normal) {
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& t = o->getWorldTransform();
        // The segment is moved into the shape's local space, where boxes and capsules line up with
        // the axes. The transpose of a rotation is its inverse. `ld` keeps the full segment
        // length, so a fraction found locally holds unchanged in world space.
        const btVector3 lo = t.invXform(from);
        const btVector3 ld = t.getBasis().transpose() * (to - from);
        btVector3 n(0, 0, 0);
        btScalar f;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                // Bullet stores box extents reduced by the margin; this getter adds it back and
                // gives the real surface.
                const btVector3 he = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
                if (std::abs(lo.x()) <= he.x() && std::abs(lo.y()) <= he.y() && std::abs(lo.z()) <= he.z())
                    return Analytic::Miss;
                // Slab test: the segment is inside the box while it is between both planes on each
                // axis, so the latest entry and the earliest exit bound the hit. With half extent
                // 1, going from x = -3 to x = 5 gives t1 = 2 / 8 = 0.25 and t2 = 4 / 8 = 0.5, so
                // the hit is at 0.25 on the x axis.
                btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
                int axis = -1;
                for (int i = 0; i < 3; ++i) {
                    // Parallel to this pair of planes: the segment is either outside them for its
                    // whole length or not limited by them. Dividing by the tiny component is
                    // avoided.
                    if (std::abs(ld[i]) < btScalar(1e-12)) {
                        if (std::abs(lo[i]) > he[i]) return Analytic::Miss;
                        continue;
                    }
                    btScalar t1 = (-he[i] - lo[i]) / ld[i];
                    btScalar t2 = (he[i] - lo[i]) / ld[i];
                    if (t1 > t2) std::swap(t1, t2);
                    if (t1 > enter) {
                        enter = t1;
                        axis = i;
                    }
                    exit = std::min(exit, t2);
                    if (enter > exit) return Analytic::Miss;
                }
                if (axis < 0 || enter < 0 || enter > 1) return Analytic::Miss;
                f = enter;
                // The face that was entered looks against the direction of travel: moving towards
                // +x hits the -x face.
                n[axis] = ld[axis] > 0 ? -1 : 1;
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE: {
                const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
                if (!SphereEntry(lo, ld, btVector3(0, 0, 0), r, f)) return Analytic::Miss;
                n = (lo + ld * f) / r;
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* cap = static_cast<const btCapsuleShape*>(shape);
                // The formulas below assume an axis along local y, which is what BuildShape
                // creates; another axis is left to Bullet.
                if (cap->getUpAxis() != 1) return Analytic::NotHandled;
                const btScalar r = cap->getRadius();
                // Half the cylinder's length, without the caps, so the cap centres lie at y = hh
                // and y = -hh.
                const btScalar hh = cap->getHalfHeight();
                // Inside: within r of the axis segment.
                const btVector3 onAxis(0, std::clamp(lo.y(), -hh, hh), 0);
                if ((lo - onAxis).length2() <= r * r) return Analytic::Miss;
                f = BT_LARGE_FLOAT;
                // Side wall.
                const btScalar a = ld.x() * ld.x() + ld.z() * ld.z();
                // A segment along the axis has no sideways motion and cannot cross the wall from
                // outside; the caps alone decide it.
                if (a > btScalar(1e-18)) {
                    const btScalar b = 2 * (lo.x() * ld.x() + lo.z() * ld.z());
                    const btScalar c = lo.x() * lo.x() + lo.z() * lo.z() - r * r;
                    const btScalar disc = b * b - 4 * a * c;
                    if (disc >= 0) {
                        const btScalar tc = (-b - std::sqrt(disc)) / (2 * a);
                        const btScalar y = lo.y() + ld.y() * tc;
                        // The quadratic describes an endless cylinder, so a root beyond the cap
                        // centres is not on this capsule's wall.
                        if (tc >= 0 && tc <= 1 && y >= -hh && y <= hh) {
                            f = tc;
                            const btVector3 p = lo + ld * tc;
                            n = btVector3(p.x(), 0, p.z()) / r;
                        }
                    }
                }
                // End caps. The first entry into a union is the earliest entry into any part.
                for (const btScalar cy : {hh, -hh}) {
                    btScalar ts;
                    if (SphereEntry(lo, ld, btVector3(0, cy, 0), r, ts) && ts < f) {
                        f = ts;
                        n = (lo + ld * ts - btVector3(0, cy, 0)) / r;
                    }
                }
                // `f` still has its huge starting value if neither the wall nor a cap was reached.
                if (f > 1) return Analytic::Miss;
                break;
            }
            default:
                return Analytic::NotHandled;
        }
        fraction = f;
        normal = t.getBasis() * n;
        return Analytic::Hit;
    }

    // First entry of a segment into a sphere, for a segment starting outside it.
    static bool SphereEntry(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
        const btVector3 m = o - c;
        const btScalar a = d.length2();
        // A segment with no length has no direction, and the division by `a` below would fail.
        if (a < btScalar(1e-18)) return false;
        const btScalar b = m.dot(d);
        const btScalar cc = m.length2() - r * r;
        if (cc <= 0) return false;  // starts inside
        const btScalar disc = b * b - a * cc;
        if (disc < 0) return false;
        t = (-b - std::sqrt(disc)) / a;
        return t >= 0 && t <= 1;
    }

    // Shared acceptance test of rays and sphere overlaps. Groups and ignored pairs play no part
    // here.
    struct QueryFilter {
        const Impl* w;
        uint32_t mask;
        bool triggers;
        bool Accept(const btCollisionObject* o) const {
            const int i = o->getUserIndex();
            if (i < 0) return false;
            const Slot& s = w->slots[size_t(i)];
            // The shift is valid because CreateCollider and SetLayer keep layers from 0 up to
            // kPhysicsLayerCount - 1. With mask 5, layer 2 passes and layer 1 does not.
            return ((mask >> s.layer) & 1u) && (triggers || !s.trigger);
        }
    };

    // Both ray callbacks answer primitives themselves inside needsCollision (Bullet calls it per
    // candidate right after the bounds test) and leave only meshes to Bullet's narrow phase.
    struct ClosestRay : btCollisionWorld::RayResultCallback {
        QueryFilter filter;
        btVector3 from;
        btVector3 to;
        btVector3 normal{0, 0, 0};
        ClosestRay(QueryFilter f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!filter.Accept(o)) return false;
            btScalar f;
            btVector3 n;
            switch (RayPrimitive(o, from, to, f, n)) {
                case Analytic::NotHandled: return true;
                case Analytic::Miss: return false;
                case Analytic::Hit: break;
            }
            if (f < m_closestHitFraction) {
                // Bullet declares needsCollision const, but the hit is recorded here, hence the
                // cast. Returning false afterwards stops Bullet from testing the same primitive
                // again.
                auto* self = const_cast<ClosestRay*>(this);
                self->m_closestHitFraction = f;
                self->m_collisionObject = o;
                self->normal = n;
            }
            return false;
        }
        // Reached for shapes RayPrimitive did not handle. Bullet may give the normal in the
        // object's local space, in which case it is rotated into the world.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    // Gathers hits along the whole segment, one per collider, in the order Bullet visits them;
    // RaycastAll sorts them afterwards.
    struct AllRays : btCollisionWorld::RayResultCallback {
        QueryFilter filter;
        const Impl* w;
        std::vector<RayHit>* hits;
        btVector3 from;
        btVector3 to;
        float length;
        AllRays(QueryFilter f, const Impl* world, std::vector<RayHit>* out, btVector3 a, btVector3 b, float len)
            : filter(f), w(world), hits(out), from(a), to(b), length(len) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!filter.Accept(o)) return false;
            btScalar f;
            btVector3 n;
            switch (RayPrimitive(o, from, to, f, n)) {
                case Analytic::NotHandled: return true;
                case Analytic::Miss: return false;
                case Analytic::Hit: break;
            }
            const_cast<AllRays*>(this)->Add(o, f, n);
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            Add(r.m_collisionObject, r.m_hitFraction, n);
            // Returning the untouched starting fraction keeps the ray at full length, so colliders
            // behind this one are still found.
            return m_closestHitFraction;
        }
        void Add(const btCollisionObject* o, btScalar fraction, const btVector3& n) {
            const uint32_t index = uint32_t(o->getUserIndex());
            RayHit hit;
            hit.distance = float(fraction) * length;
            hit.point = ToGlm(from.lerp(to, fraction));
            hit.normal = FaceRay(ToGlm(n), ToGlm(to - from));
            hit.collider = w->IdOf(index);
            hit.userData = w->slots[index].user;
            // A mesh reports every triangle it crosses; keep one hit per collider, its nearest.
            for (RayHit& h : *hits) {
                if (h.collider.index == index) {
                    if (hit.distance < h.distance) h = hit;
                    return;
                }
            }
            hits->push_back(hit);
        }
    };

    // Returns a unit normal turned against the ray, so a mesh triangle struck from behind reports
    // the side the ray came from. A zero normal is passed through rather than divided by its
    // length.
    static glm::vec3 FaceRay(glm::vec3 n, const glm::vec3& dir) {
        const float len = glm::length(n);
        if (len > 0) n /= len;
        return glm::dot(n, dir) > 0 ? -n : n;
    }

    // Turns origin, direction and distance into the segment the ray tests use. The direction need
    // not be of unit length: (0, 0, 2) with distance 10 ends 10 units away. An infinite or NaN
    // distance becomes kMaxQueryDistance, larger ones are cut to it, and zero or negative ones
    // fail. `length` turns hit fractions back into distances.
    static bool RaySegment(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           btVector3& from, btVector3& to, float& length) {
        if (!Finite(origin) || !Finite(direction)) return false;
        const float dl = glm::length(direction);
        if (!(dl > 1e-12f)) return false;
        length = std::isfinite(maxDistance) ? std::min(maxDistance, kMaxQueryDistance) : kMaxQueryDistance;
        if (!(length > 0)) return false;
        from = ToBt(origin);
        to = ToBt(origin + direction * (length / dl));
        return true;
    }

    // Sweep of a character's shape, skipping itself, triggers, ignored partners, masked layers and
    // surfaces it moves away from (so a body resting on the floor can slide along it).
    struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
        const Impl* w;
        int self;
        uint32_t mask;
        btVector3 dir;
        Sweep(const Impl* world, int selfIndex, uint32_t m, const btVector3& a, const btVector3& b)
            : ClosestConvexResultCallback(a, b), w(world), self(selfIndex), mask(m), dir(b - a) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const int i = o->getUserIndex();
            if (i < 0 || i == self) return false;
            const Slot& s = w->slots[size_t(i)];
            if (s.trigger || !((mask >> s.layer) & 1u)) return false;
            const Slot& me = w->slots[size_t(self)];
            // These are the same group and ignore rules as in ShouldPair. Sweeps do not go through
            // the pair cache, so the rules have to be applied again.
            if (me.group != 0 && me.group == s.group) return false;
            if (me.ignoreCount && s.ignoreCount && w->ignored.count(PairKey(uint32_t(i), uint32_t(self))))
                return false;
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // A surface blocks only if the motion goes against its normal. Sliding along x over a
            // floor with normal (0, 1, 0) gives a dot product of 0, which is above the slightly
            // negative limit, so the floor is passed over. Returning the current fraction leaves
            // the search as it was.
            if (n.dot(dir) > btScalar(-1e-6) * dir.length()) return m_closestHitFraction;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };

    struct SweepHit {
        bool hit = false;
        float distance = 0;
        glm::vec3 normal{0.0f};
        int other = -1;
    };

    // Moves a convex shape in a straight line, with identity rotation at both ends, and reports
    // the nearest blocking surface in either world. `other` is the slot index of what was hit.
    SweepHit SweepShape(int self, const btConvexShape* shape, const glm::vec3& from, const glm::vec3& to,
                        uint32_t mask) {
        SweepHit out;
        const glm::vec3 d = to - from;
        const float len = glm::length(d);
        // Too short to give a usable direction; the result says that nothing was hit.
        if (len < 1e-6f) return out;
        btTransform a;
        a.setIdentity();
        a.setOrigin(ToBt(from));
        btTransform b;
        b.setIdentity();
        b.setOrigin(ToBt(to));
        Sweep cb(this, self, mask, a.getOrigin(), b.getOrigin());
        ForBothWorlds([&](btCollisionWorld& w) { w.convexSweepTest(shape, a, b, cb, 0); });
        if (!cb.hasHit()) return out;
        out.hit = true;
        out.distance = float(cb.m_closestHitFraction) * len;
        out.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        out.other = cb.m_hitCollisionObject ? cb.m_hitCollisionObject->getUserIndex() : -1;
        return out;
    }

    // Finds the deepest overlap between a body and the colliders that may block it, under the same
    // exclusions as Sweep. MoveCharacter applies `push` and tests again, so one contact per round
    // is enough.
    struct Penetration : btCollisionWorld::ContactResultCallback {
        const Impl* w;
        const btCollisionObject* me;
        int self;
        uint32_t mask;
        btVector3 push{0, 0, 0};  // out of the deepest contact
        btScalar deepest = 0;
        bool any = false;
        Penetration(const Impl* world, const btCollisionObject* o, int selfIndex, uint32_t m)
            : w(world), me(o), self(selfIndex), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const int i = o->getUserIndex();
            if (i < 0 || i == self) return false;
            const Slot& s = w->slots[size_t(i)];
            if (s.trigger || !((mask >> s.layer) & 1u)) return false;
            const Slot& mine = w->slots[size_t(self)];
            if (mine.group != 0 && mine.group == s.group) return false;
            return !(mine.ignoreCount && s.ignoreCount && w->ignored.count(PairKey(uint32_t(i), uint32_t(self))));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const btScalar d = cp.getDistance();
            // Points with a gap, or just touching, are no penetration and need no push.
            if (d >= 0) return 0;
            // The normal points from body1 to body0: away from the other when we are body0.
            const btVector3 n = w0->getCollisionObject() == me ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            if (d < deepest) {
                deepest = d;
                // The distance is negative inside, so this is a vector out of the other body with
                // the penetration depth as its length.
                push = n * (-d);
            }
            any = true;
            return 0;
        }
    };
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

// Checks the description, takes a slot, builds the body and adds it to its world if enabled. Bad
// input gives a default-constructed id and changes nothing, because the shape is built before a
// slot is taken.
ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    if (desc.layer < 0 || desc.layer >= kPhysicsLayerCount) return {};
    if (!Finite(desc.position) || !Finite(desc.center)) return {};
    if (desc.body == BodyType::Dynamic && !(desc.mass > 0 && std::isfinite(desc.mass))) return {};

    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;
    if (!BuildShape(desc, desc.body, meshInterface, shape)) return {};

    uint32_t index;
    // Freed slots are reused, the last one freed first.
    if (!impl->freeSlots.empty()) {
        index = impl->freeSlots.back();
        impl->freeSlots.pop_back();
    } else {
        index = uint32_t(impl->slots.size());
        impl->slots.emplace_back();
    }
    // A reused slot still carries its former values, so each field is written again except the
    // generation, which must carry on from the earlier use.
    Impl::Slot& s = impl->slots[index];
    s.alive = true;
    s.mesh = desc.shape == ColliderShape::TriangleMesh ? desc.mesh : nullptr;
    s.meshInterface = std::move(meshInterface);
    s.shape = std::move(shape);
    s.shapeType = desc.shape;
    s.type = desc.body;
    s.mass = desc.mass;
    s.layer = desc.layer;
    s.trigger = desc.isTrigger;
    s.enabled = desc.enabled;
    s.inWorld = false;
    s.useGravity = desc.useGravity;
    s.user = desc.userData;
    s.group = desc.group;
    s.queryOnly = desc.queryOnly;
    s.center = desc.center;
    s.ignoreCount = 0;

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    // The body starts with mass 0 and no motion state; ApplyBodyType sets the real mass below.
    // BodyTransform reads `s.center`, so that has to be assigned first.
    info.m_startWorldTransform = impl->BodyTransform(s, {desc.position, desc.rotation});
    s.body = std::make_unique<btRigidBody>(info);
    // This index is how the pair filter, TrackPairs and the queries get from a Bullet object back
    // to its slot.
    s.body->setUserIndex(int(index));
    s.body->setInterpolationWorldTransform(info.m_startWorldTransform);
    impl->ApplyBodyType(s);
    if (s.enabled) impl->AddToWorld(s);
    ++impl->liveCount;
    return impl->IdOf(index);
}

// Swaps the shape and its centre while keeping id, pose, type and settings; other fields of the
// description are not read. If the new shape cannot be built, for instance a mesh for a body that
// is not static, the old one stays in place.
bool PhysicsWorld::ResizeCollider(ColliderId id, const ColliderDesc& shapeDesc) {
    Impl::Slot* s = impl->Get(id);
    if (!s) return false;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;
    if (!BuildShape(shapeDesc, s->type, meshInterface, shape)) return false;
    // Has to be read before the centre changes, since the pose is worked out from the body's
    // position and the old centre.
    const BodyPose pose = GetTransform(id);
    const bool wasIn = s->inWorld;
    // Overlap rows stay: if the new shape still touches, the next step raises nothing.
    impl->RemoveFromWorld(*s);
    // The body is pointed at the new shape before the assignment below frees the old one. The old
    // shape then goes first, its mesh interface next and the mesh data last, so nothing is freed
    // while still referred to.
    s->body->setCollisionShape(shape.get());
    s->shape = std::move(shape);
    s->meshInterface = std::move(meshInterface);
    s->mesh = shapeDesc.shape == ColliderShape::TriangleMesh ? shapeDesc.mesh : nullptr;
    s->shapeType = shapeDesc.shape;
    s->center = shapeDesc.center;
    const btTransform t = impl->BodyTransform(*s, pose);
    s->body->setWorldTransform(t);
    s->body->setInterpolationWorldTransform(t);
    impl->ApplyBodyType(*s);
    if (wasIn) impl->AddToWorld(*s);
    return true;
}

// Ends the collider's touches, forgets its ignored pairs, frees its Bullet objects and returns the
// slot for reuse. The end events are queued first, while its user data can still be looked up.
void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl::Slot* s = impl->Get(id);
    if (!s) return;
    impl->EndPairsOf(id.index);
    if (s->ignoreCount) {
        // Without this a later collider in the same slot would inherit the ignored pairs. The
        // partner's count goes down too, so that it keeps matching the set.
        for (auto it = impl->ignored.begin(); it != impl->ignored.end();) {
            const uint32_t lo = uint32_t(*it >> 32), hi = uint32_t(*it);
            if (lo == id.index || hi == id.index) {
                Impl::Slot& other = impl->slots[lo == id.index ? hi : lo];
                if (other.ignoreCount) --other.ignoreCount;
                it = impl->ignored.erase(it);
            } else {
                ++it;
            }
        }
    }
    impl->RemoveFromWorld(*s);
    // The body goes before the shape it points to, and the shape before its mesh interface and
    // data.
    s->body.reset();
    s->shape.reset();
    s->meshInterface.reset();
    s->mesh.reset();
    s->alive = false;
    s->ignoreCount = 0;
    s->group = 0;
    // Makes ids of the old collider stale. On overflow the counter skips 0 and goes back to the
    // starting value 1.
    if (++s->generation == 0) s->generation = 1;
    impl->freeSlots.push_back(id.index);
    --impl->liveCount;
}

bool PhysicsWorld::IsAlive(ColliderId id) const { return impl->Get(id) != nullptr; }
size_t PhysicsWorld::ColliderCount() const { return impl->liveCount; }

// Disabling queues the end events at once, without waiting for a step. Ignored pairs are kept, so
// they apply again after enabling. Touches of an enabled collider are found by a later Step.
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl::Slot* s = impl->Get(id);
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    if (enabled) {
        impl->AddToWorld(*s);
    } else {
        impl->EndPairsOf(id.index);
        impl->RemoveFromWorld(*s);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s && s->enabled;
}

// Teleports the body. The interpolation transform is what Bullet takes as the previous pose, so
// setting both gives a kinematic body no velocity from the jump. A dynamic body keeps the velocity
// it had and is woken.
void PhysicsWorld::SetTransform(ColliderId id, const BodyPose& pose) {
    Impl::Slot* s = impl->Get(id);
    if (!s || !Finite(pose.position)) return;
    const btTransform t = impl->BodyTransform(*s, pose);
    s->body->setWorldTransform(t);
    s->body->setInterpolationWorldTransform(t);
    if (s->type == BodyType::Dynamic) s->body->activate(true);
    impl->UpdateAabb(*s);
}

// Leaves the previous pose alone, in contrast to SetTransform. A move of 0.2 followed by a step of
// 0.02 gives the body a speed of 10. Several moves before one step add up, as the previous pose
// remains that of the last step.
void PhysicsWorld::MoveKinematic(ColliderId id, const BodyPose& pose) {
    Impl::Slot* s = impl->Get(id);
    if (!s || !Finite(pose.position)) return;
    if (s->type != BodyType::Kinematic) {
        SetTransform(id, pose);
        return;
    }
    // The step derives the body's velocity from the previous pose, so contacts push correctly.
    s->body->setWorldTransform(impl->BodyTransform(*s, pose));
    impl->UpdateAabb(*s);
}

BodyPose PhysicsWorld::GetTransform(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    if (!s) return {};
    const btTransform& t = s->body->getWorldTransform();
    BodyPose pose;
    pose.rotation = ToGlm(t.getRotation());
    // Undoes BodyTransform: the rotated centre offset is subtracted from the body's origin.
    pose.position = ToGlm(t.getOrigin()) - pose.rotation * s->center;
    return pose;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::Slot* s = impl->Get(id);
    // No rejoining is needed, because layers are read afresh by each query and ShouldPair does not
    // look at them.
    if (s && layer >= 0 && layer < kPhysicsLayerCount) s->layer = layer;
}

int PhysicsWorld::GetLayer(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s ? s->layer : 0;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Impl::Slot* s = impl->Get(id);
    if (!s || s->trigger == isTrigger) return;
    // Which pairs exist depends on the flag; rejoining the world finds them afresh. Overlap rows
    // stay, so an overlap that goes on raises nothing.
    const bool wasIn = s->inWorld;
    impl->RemoveFromWorld(*s);
    s->trigger = isTrigger;
    int flags = s->body->getCollisionFlags();
    if (isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s->body->setCollisionFlags(flags);
    if (wasIn) impl->AddToWorld(*s);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s && s->trigger;
}

void PhysicsWorld::SetUserData(ColliderId id, uint64_t userData) {
    // Events already in the queue keep the old value.
    if (Impl::Slot* s = impl->Get(id)) s->user = userData;
}

uint64_t PhysicsWorld::GetUserData(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s ? s->user : 0;
}

void PhysicsWorld::SetBodyType(ColliderId id, BodyType type, float mass) {
    Impl::Slot* s = impl->Get(id);
    // Mesh colliders have to stay static, the one type BuildShape accepts for them.
    if (!s || s->shapeType == ColliderShape::TriangleMesh) return;
    if (type == BodyType::Dynamic && !(mass > 0 && std::isfinite(mass))) return;
    // The mass matters for dynamic bodies alone, so a new mass with an unchanged static or
    // kinematic type is no change.
    if (s->type == type && (type != BodyType::Dynamic || s->mass == mass)) return;
    // Bullet files bodies by kind when they are added, so the body leaves and rejoins the world.
    const bool wasIn = s->inWorld;
    impl->RemoveFromWorld(*s);
    s->type = type;
    s->mass = mass;
    impl->ApplyBodyType(*s);
    // Makes the current pose the previous one as well, so a body that has just become kinematic
    // does not get a velocity from an older pose.
    s->body->setInterpolationWorldTransform(s->body->getWorldTransform());
    if (wasIn) impl->AddToWorld(*s);
}

// Rejoining drops the pairs found under the old group and lets the filter judge them again. Rows
// in `overlaps` stay, so a touch the new group forbids ends in the events of the next Step.
void PhysicsWorld::SetGroup(ColliderId id, uint64_t group) {
    Impl::Slot* s = impl->Get(id);
    if (!s || s->group == group) return;
    const bool wasIn = s->inWorld;
    impl->RemoveFromWorld(*s);
    s->group = group;
    if (wasIn) impl->AddToWorld(*s);
}

// Moves the collider between the stepped and the query-only world. The removal has to come before
// the flag changes, because RemoveFromWorld and AddToWorld choose the world by it. The touches are
// ended here rather than left to the next step.
void PhysicsWorld::SetQueryOnly(ColliderId id, bool queryOnly) {
    Impl::Slot* s = impl->Get(id);
    if (!s || s->queryOnly == queryOnly) return;
    impl->EndPairsOf(id.index);
    const bool wasIn = s->inWorld;
    impl->RemoveFromWorld(*s);
    s->queryOnly = queryOnly;
    if (wasIn) impl->AddToWorld(*s);
}

bool PhysicsWorld::IsQueryOnly(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s && s->queryOnly;
}

uint64_t PhysicsWorld::GetGroup(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s ? s->group : 0;
}

BodyType PhysicsWorld::GetBodyType(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s ? s->type : BodyType::Static;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!Finite(gravity)) return;
    impl->gravity = gravity;
    impl->world.setGravity(ToBt(gravity));
    // Bullet passes new gravity on to active bodies in the world only; this loop also reaches
    // sleeping and disabled ones. It does not wake them.
    for (Impl::Slot& s : impl->slots)
        if (s.alive) impl->ApplyGravity(s);
}

glm::vec3 PhysicsWorld::GetGravity() const { return impl->gravity; }

void PhysicsWorld::SetUseGravity(ColliderId id, bool useGravity) {
    Impl::Slot* s = impl->Get(id);
    if (!s) return;
    s->useGravity = useGravity;
    impl->ApplyGravity(*s);
}

// Force and Acceleration gather in the body until the next step uses them up, while Impulse and
// VelocityChange alter the velocity at once. Colliders that are disabled or not dynamic are left
// alone.
void PhysicsWorld::AddForce(ColliderId id, const glm::vec3& force, ForceMode mode) {
    Impl::Slot* s = impl->Get(id);
    if (!s || s->type != BodyType::Dynamic || !s->inWorld || !Finite(force)) return;
    btRigidBody& b = *s->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(f); break;
        case ForceMode::Impulse: b.applyCentralImpulse(f); break;
        // Multiplying by the mass cancels Bullet's division by it: an acceleration of 10 on mass 2
        // is applied as force 20 and yields 10 again.
        case ForceMode::Acceleration: b.applyCentralForce(f * btScalar(s->mass)); break;
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f); break;
    }
    b.activate(true);
}

void PhysicsWorld::AddForceAtPosition(ColliderId id, const glm::vec3& force, const glm::vec3& point,
                                      ForceMode mode) {
    Impl::Slot* s = impl->Get(id);
    if (!s || s->type != BodyType::Dynamic || !s->inWorld || !Finite(force) || !Finite(point)) return;
    btRigidBody& b = *s->body;
    // Bullet wants the point relative to the centre of mass, with world-aligned axes. The farther
    // the force passes from that centre, the more spin it adds.
    const btVector3 rel = ToBt(point) - b.getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyForce(f, rel); break;
        case ForceMode::Impulse: b.applyImpulse(f, rel); break;
        case ForceMode::Acceleration: b.applyForce(f * btScalar(s->mass), rel); break;
        // An impulse scaled by mass changes the linear velocity by `f` and, unlike setting the
        // velocity directly, also adds the spin from the offset.
        case ForceMode::VelocityChange: b.applyImpulse(f * btScalar(s->mass), rel); break;
    }
    b.activate(true);
}

void PhysicsWorld::AddTorque(ColliderId id, const glm::vec3& torque, ForceMode mode) {
    Impl::Slot* s = impl->Get(id);
    if (!s || s->type != BodyType::Dynamic || !s->inWorld || !Finite(torque)) return;
    btRigidBody& b = *s->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        // Inverting the inverse inertia gives the inertia itself; multiplied by the wanted angular
        // acceleration it is the torque that produces it.
        case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t); break;
    }
    b.activate(true);
}

void PhysicsWorld::SetLinearVelocity(ColliderId id, const glm::vec3& velocity) {
    impl->SetVelocity(id, velocity, &btRigidBody::setLinearVelocity);
}

glm::vec3 PhysicsWorld::GetLinearVelocity(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s ? ToGlm(s->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, const glm::vec3& velocity) {
    impl->SetVelocity(id, velocity, &btRigidBody::setAngularVelocity);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    return s ? ToGlm(s->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetDamping(ColliderId id, float linear, float angular) {
    if (Impl::Slot* s = impl->Get(id))
        s->body->setDamping(std::clamp(linear, 0.0f, 1.0f), std::clamp(angular, 0.0f, 1.0f));
}

bool PhysicsWorld::IsSleeping(ColliderId id) const {
    const Impl::Slot* s = impl->Get(id);
    // The type test matters, because AddToWorld keeps static bodies in the sleeping state
    // permanently.
    return s && s->type == BodyType::Dynamic && s->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(ColliderId id) {
    Impl::Slot* s = impl->Get(id);
    if (s && s->type == BodyType::Dynamic) s->body->activate(true);
}

// Switches collisions between two colliders off or on, in either argument order. Both ids must be
// alive and different. Apart from the set and the two counts, the current broadphase pair is
// edited directly, as the filter is asked just when a pair is added.
void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    Impl::Slot* sa = impl->Get(a);
    Impl::Slot* sb = impl->Get(b);
    if (!sa || !sb || a.index == b.index) return;
    const uint64_t key = PairKey(a.index, b.index);
    btOverlappingPairCache* cache = impl->broadphase.getOverlappingPairCache();
    // Query-only colliders have no pairs; the ignore still applies to character sweeps.
    const bool bothIn = sa->inWorld && sb->inWorld && !sa->queryOnly && !sb->queryOnly;
    if (ignore) {
        // Ignoring a pair twice must not raise the counts twice, or restoring it once would leave
        // them too high.
        if (!impl->ignored.insert(key).second) return;
        ++sa->ignoreCount;
        ++sb->ignoreCount;
        // The broadphase only filters new pairs; drop the current one so its contact ends.
        if (bothIn)
            cache->removeOverlappingPair(sa->body->getBroadphaseHandle(), sb->body->getBroadphaseHandle(),
                                         &impl->dispatcher);
    } else {
        // The key has to leave the set before the pair is added again, since the pair cache asks
        // ShouldPair, which would still refuse it.
        if (!impl->ignored.erase(key)) return;
        --sa->ignoreCount;
        --sb->ignoreCount;
        // The broadphase finds pairs only when bodies move; restore an overlapping pair now.
        if (bothIn) {
            btBroadphaseProxy* pa = sa->body->getBroadphaseHandle();
            btBroadphaseProxy* pb = sb->body->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax))
                cache->addOverlappingPair(pa, pb);
        }
    }
}

bool PhysicsWorld::IsCollisionIgnored(ColliderId a, ColliderId b) const {
    if (!impl->Get(a) || !impl->Get(b)) return false;
    // The answer belongs to these exact colliders, because DestroyCollider removes the entries of
    // a slot before it can be reused.
    return impl->ignored.count(PairKey(a.index, b.index)) != 0;
}

// Nearest hit along a ray. `hit` is written only when true is returned. A primitive that contains
// the origin is not reported.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t mask, RayHit& hit, TriggerQuery triggers) const {
    btVector3 from, to;
    float length;
    if (!Impl::RaySegment(origin, direction, maxDistance, from, to, length)) return false;
    Impl::ClosestRay cb({impl.get(), mask, triggers == TriggerQuery::Collide}, from, to);
    impl->ForBothWorlds([&](btCollisionWorld& w) { w.rayTest(from, to, cb); });
    if (!cb.hasHit()) return false;
    const uint32_t index = uint32_t(cb.m_collisionObject->getUserIndex());
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = ToGlm(from.lerp(to, cb.m_closestHitFraction));
    hit.normal = Impl::FaceRay(ToGlm(cb.normal), ToGlm(to - from));
    hit.collider = impl->IdOf(index);
    hit.userData = impl->slots[index].user;
    return true;
}

size_t PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                uint32_t mask, std::vector<RayHit>& hits, TriggerQuery triggers) const {
    hits.clear();
    btVector3 from, to;
    float length;
    if (!Impl::RaySegment(origin, direction, maxDistance, from, to, length)) return 0;
    Impl::AllRays cb({impl.get(), mask, triggers == TriggerQuery::Collide}, impl.get(), &hits, from, to, length);
    impl->ForBothWorlds([&](btCollisionWorld& w) { w.rayTest(from, to, cb); });
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        // Equal distances are ordered by slot index, so the result does not depend on the order in
        // which Bullet visits the colliders.
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider.index < y.collider.index;
    });
    return hits.size();
}

bool PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, uint32_t mask, RayHit* hit,
                            TriggerQuery triggers) const {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Also covers NaN coordinates, because a comparison with NaN is false. The length is passed on
    // as the maximum distance, so kMaxQueryDistance limits it as well.
    if (!(len > 0)) return false;
    RayHit local;
    return Raycast(from, d, len, mask, hit ? *hit : local, triggers);
}

// Collects the ids of colliders that touch or overlap a sphere, sorted and without repeats. The
// sphere is a temporary object that belongs to neither world, so it can live on the stack and
// needs no slot.
size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t mask,
                                   std::vector<ColliderId>& out, TriggerQuery triggers) const {
    out.clear();
    if (!Finite(center) || !(radius > 0 && std::isfinite(radius))) return 0;
    struct Collect : btCollisionWorld::ContactResultCallback {
        Impl::QueryFilter filter;
        const btCollisionObject* probe;
        const Impl* w;
        std::vector<ColliderId>* out;
        Collect(Impl::QueryFilter f, const btCollisionObject* p, const Impl* world, std::vector<ColliderId>* o)
            : filter(f), probe(p), w(world), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            const btCollisionObject* other =
                w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
            out->push_back(w->IdOf(uint32_t(other->getUserIndex())));
            return 0;
        }
    };
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(center));
    probe.setWorldTransform(t);
    Collect cb({impl.get(), mask, triggers == TriggerQuery::Collide}, &probe, impl.get(), &out);
    impl->ForBothWorlds([&](btCollisionWorld& w) { w.contactTest(&probe, cb); });
    std::sort(out.begin(), out.end());
    // A collider is pushed once per contact point, and a mesh can give many. Sorting first puts
    // equal ids together for the removal.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out.size();
}

// Moves a capsule by sweeps instead of simulation: out of overlaps, up by the step height, across,
// then down to the ground. The climb and drop carry it over low ledges. The gap `skin` is kept to
// what it meets, so that the next sweep does not start in contact. For an id that is dead,
// disabled or not a capsule nothing moves.
CharacterMoveResult PhysicsWorld::MoveCharacter(ColliderId capsule, const glm::vec3& displacement,
                                                const CharacterMoveSettings& settings) {
    CharacterMoveResult result;
    Impl::Slot* s = impl->Get(capsule);
    if (!s) return result;
    result.position = GetTransform(capsule).position;
    if (s->shapeType != ColliderShape::Capsule || !s->inWorld || !Finite(displacement)) return result;

    const auto* shape = static_cast<const btConvexShape*>(s->shape.get());
    const int self = int(capsule.index);
    const float skin = std::max(settings.skinWidth, 1e-4f);
    const float stepOffset = std::max(settings.stepOffset, 0.0f);
    // Least upward part a normal needs to count as ground: a limit of 45 degrees gives about
    // 0.707. The clamp keeps the value between 0 and 1 without reaching either.
    const float minGroundY = std::cos(glm::radians(std::clamp(settings.slopeLimit, 0.1f, 89.9f)));
    const uint32_t mask = settings.mask;
    const btQuaternion rotation = s->body->getWorldTransform().getRotation();
    glm::vec3 c = ToGlm(s->body->getWorldTransform().getOrigin());

    // Push out of anything the body was left inside (a teleport, a moving platform).
    for (int iter = 0; iter < 4; ++iter) {
        btTransform t(rotation, ToBt(c));
        // The contact test reads the body's own transform, so each round has to write the
        // corrected position first.
        s->body->setWorldTransform(t);
        Impl::Penetration pen(impl.get(), s->body.get(), self, mask);
        impl->ForBothWorlds(
            [&](btCollisionWorld& w) { w.contactTest(s->body.get(), pen); });
        if (!pen.any) break;
        // One percent more than the depth, so that rounding does not leave the capsule just
        // inside. Other overlaps are handled in the next round, four rounds at most.
        c += ToGlm(pen.push) * 1.01f;
    }

    const float dy = displacement.y;
    // 1. Up by the step height (and the jump, if any).
    const float upWanted = stepOffset + std::max(dy, 0.0f);
    float up = upWanted;
    if (upWanted > 0) {
        const Impl::SweepHit h = impl->SweepShape(self, shape, c, c + glm::vec3(0, upWanted, 0), mask);
        if (h.hit) {
            up = std::max(0.0f, h.distance - skin);
            // Reported only when the caller asked to rise; a ceiling that merely shortens the step
            // climb does not count.
            if (dy > 0 && up < stepOffset + dy - 1e-4f) result.hitAbove = true;
        }
        c.y += up;
    }

    // 2. Across, sliding along what blocks the way.
    glm::vec3 target = c + glm::vec3(displacement.x, 0, displacement.z);
    for (int iter = 0; iter < 4; ++iter) {
        const glm::vec3 move = target - c;
        const float len = glm::length(move);
        if (len < 1e-6f) break;
        const Impl::SweepHit h = impl->SweepShape(self, shape, c, target, mask);
        if (!h.hit) {
            c = target;
            break;
        }
        // Goes up to the obstacle but stops short by the skin; a hit nearer than that moves
        // nothing.
        c += move / len * std::max(0.0f, h.distance - skin);
        glm::vec3 n = h.normal;
        if (n.y < minGroundY) {
            // A wall or steep slope: slide horizontally along it, never up it.
            result.hitSides = true;
            n.y = 0;
            const float nl = glm::length(n);
            // The normal points almost straight down and gives no horizontal direction to slide
            // in.
            if (nl < 1e-4f) break;
            n /= nl;
        }
        glm::vec3 rest = target - c;
        // Removes the part of the remaining motion that runs into the surface. With (0.6, 0, 1)
        // left and a wall normal of (-1, 0, 0), (0, 0, 1) remains. On a walkable slope the normal
        // keeps its y part, so the remainder follows the ramp.
        rest -= n * glm::dot(rest, n);
        target = c + rest;
    }

    // 3. Down by what was climbed plus the fall, probing a little further to find the ground.
    const float rise = dy >= 0 ? std::clamp(up - stepOffset, 0.0f, dy) : dy;
    float down = up - rise;
    glm::vec3 fall(0, -1, 0);
    for (int iter = 0; iter < 3 && down > 1e-6f; ++iter) {
        // A standing capsule floats one skin above the floor, so a sweep of exactly `down` could
        // end before reaching it and miss the ground.
        const float probe = down + 2.0f * skin;
        const Impl::SweepHit h = impl->SweepShape(self, shape, c, c + fall * probe, mask);
        if (!h.hit) {
            c += fall * down;
            break;
        }
        const float moved = std::min(down, std::max(0.0f, h.distance - skin));
        // May go slightly past `down` to settle at skin height: with down 0.4, skin 0.02 and
        // ground at 0.43 the capsule moves 0.41. `moved` is capped, so what is left for sliding
        // does not become negative.
        c += fall * std::max(0.0f, h.distance - skin);
        if (h.normal.y >= minGroundY) {
            result.grounded = true;
            result.groundNormal = h.normal;
            if (h.other >= 0) result.ground = impl->IdOf(uint32_t(h.other));
            break;
        }
        // Too steep to stand on: slide down along it with what is left of the fall.
        result.hitSides = true;
        down -= moved;
        // Projects the fall onto the slope, which gives the steepest way down along the surface.
        glm::vec3 along = fall - h.normal * glm::dot(fall, h.normal);
        const float al = glm::length(along);
        if (al < 1e-4f) break;
        fall = along / al;
    }

    const btTransform t(rotation, ToBt(c));
    // A kinematic move, so dynamic bodies in the way are pushed on the next step.
    s->body->setWorldTransform(t);
    // A kinematic body keeps its previous pose, from which the step derives the pushing velocity.
    // For other types the move is a teleport, so the previous pose is set too.
    if (s->type != BodyType::Kinematic) s->body->setInterpolationWorldTransform(t);
    impl->UpdateAabb(*s);
    result.position = GetTransform(capsule).position;
    return result;
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Zero substeps tells Bullet to advance once by exactly `dt` instead of splitting the time
    // into fixed ticks. Contacts are compared once afterwards, so a touch that begins and ends
    // within one call goes unseen.
    impl->world.stepSimulation(dt, 0, dt);
    impl->TrackPairs();
}

// Hands over the events queued since the last call, in the order they were raised, including those
// from disabling or destroying colliders between steps. The swap leaves the caller's cleared
// buffer here for the next events, so passing the same vector each time reuses its memory.
void PhysicsWorld::DrainEvents(std::vector<PhysicsEvent>& out) {
    out.clear();
    std::swap(out, impl->events);
}

}  // namespace platform
