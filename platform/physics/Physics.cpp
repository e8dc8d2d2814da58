/*
 * Turns queries against the physics world into answers about components. The world knows a
 * collider by its ColliderId and by a packed handle given as userData when the body is described;
 * Unpack leads from that handle back to the component, and hits carry it as a Ref that is looked
 * up on each access. Ignore pairs live in the world once both colliders have bodies, and in a
 * collider's pendingIgnores_ until then.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsSystem.h"
#include "platform/scene/Object.h"

namespace platform {

namespace {

void Convert(const RayHit& in, RaycastHit& out) {
    out.point = in.point;
    out.normal = in.normal;
    out.distance = in.distance;
    out.collider = Ref<Collider>(PhysicsSystem::Unpack(in.userData));
}

// A hit and a collision both name the collider met; null once it is gone.
Object* ObjectOf(const Ref<Collider>& collider) {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}
Transform* TransformOf(const Ref<Collider>& collider) {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}
Rigidbody* RigidbodyOf(const Ref<Collider>& collider) {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

} // namespace

Object* RaycastHit::object() const { return ObjectOf(collider); }
Transform* RaycastHit::transform() const { return TransformOf(collider); }
Rigidbody* RaycastHit::rigidbody() const { return RigidbodyOf(collider); }

Object* Collision::object() const { return ObjectOf(collider); }
Transform* Collision::transform() const { return TransformOf(collider); }
Rigidbody* Collision::rigidbody() const { return RigidbodyOf(collider); }

PhysicsWorld& Physics::world() { return PhysicsSystem::Get().world(); }

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, TriggerQuery triggers) {
    RayHit h;
    // On a miss hit keeps its former contents, so read it only after a true result.
    if (!world().Raycast(origin, direction, maxDistance, layerMask, h, triggers)) return false;
    Convert(h, hit);
    return true;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
    RayHit h;
    return world().Raycast(origin, direction, maxDistance, layerMask, h, triggers);
}

std::size_t Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask, std::vector<RaycastHit>& hits, TriggerQuery triggers) {
    // The scratch vector belongs to PhysicsSystem and is reused between calls to save allocations;
    // its hits are converted at once because the next RaycastAll overwrites them.
    std::vector<RayHit>& scratch = PhysicsSystem::Get().rayScratch();
    world().RaycastAll(origin, direction, maxDistance, layerMask, scratch, triggers);
    hits.resize(scratch.size());
    for (std::size_t i = 0; i < scratch.size(); ++i) Convert(scratch[i], hits[i]);
    return hits.size();
}

bool Physics::Linecast(glm::vec3 from, glm::vec3 to, RaycastHit* hit, std::uint32_t layerMask,
                       TriggerQuery triggers) {
    RayHit h;
    if (!world().Linecast(from, to, layerMask, &h, triggers)) return false;
    if (hit) Convert(h, *hit);
    return true;
}

std::size_t Physics::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                   std::vector<Collider*>& out, TriggerQuery triggers) {
    std::vector<ColliderId> ids;
    world().OverlapSphere(center, radius, layerMask, ids, triggers);
    out.clear();
    // Ids whose component no longer resolves are left out, so the count returned can be lower than
    // the number of ids found.
    for (ColliderId id : ids)
        if (Collider* c = PhysicsSystem::Unpack(world().GetUserData(id))) out.push_back(c);
    return out.size();
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto& pa = a.pendingIgnores_;
    auto& pb = b.pendingIgnores_;
    // Drops any stored entry for this pair first, along with dead references. That prevents
    // duplicates when a pair is ignored twice, and is all that ignore = false needs while a body
    // is missing.
    std::erase_if(pa, [&](const Ref<Collider>& r) { return !r || r.get() == &b; });
    std::erase_if(pb, [&](const Ref<Collider>& r) { return !r || r.get() == &a; });
    // When only a has a body, a reference to a goes on b's list and b's Create applies it; when
    // neither has one, a reference to b goes on a's list.
    if (a.id().IsValid() && b.id().IsValid()) {
        world().IgnoreCollision(a.id(), b.id(), ignore);
        return;
    }
    // One of them has no body yet (never enabled): remember it on that one.
    if (ignore) (a.id().IsValid() ? pb : pa).push_back(Ref<Collider>(a.id().IsValid() ? &a : &b));
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    // With two bodies the world alone decides, as Create has handed over the pending pairs by
    // then.
    if (a.id().IsValid() && b.id().IsValid()) return world().IsCollisionIgnored(a.id(), b.id());
    auto names = [](const Collider& x, const Collider& y) {
        for (const Ref<Collider>& r : x.pendingIgnores_)
            if (r.get() == &y) return true;
        return false;
    };
    // A pending pair is stored on one side only, so both lists are searched.
    return names(a, b) || names(b, a);
}

void Physics::SetGravity(glm::vec3 g) { world().SetGravity(g); }
glm::vec3 Physics::gravity() { return world().GetGravity(); }
void Physics::SyncTransforms() { PhysicsSystem::Get().SyncTransforms(); }

} // namespace platform
