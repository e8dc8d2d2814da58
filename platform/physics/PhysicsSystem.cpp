/*
 * Connects scene components to the physics world. Each fixed step copies collider poses into the
 * world, steps it, writes the simulated poses back to the transforms and then turns the world's
 * events into component callbacks. Events name colliders by a packed handle instead of a pointer,
 * so one destroyed in the meantime is found to be gone when its event is delivered.
 */
#include "platform/physics/internal/PhysicsSystem.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace platform {

PhysicsSystem& PhysicsSystem::Get() {
    // Never destroyed: components may still let go of their bodies while the process exits.
    static PhysicsSystem* instance = [] {
        auto* s = new PhysicsSystem();
        // Runs once, on the first call, so the engine steps physics only after something has asked
        // for the system.
        Engine::Get().AddSystem(s);
        return s;
    }();
    return *instance;
}

PhysicsSystem::PhysicsSystem() { rayScratch_.reserve(64); }

// The index fills the upper 32 bits and the generation the lower: index 5, generation 2 gives
// 0x0000000500000002. Unpack must split it the same way.
std::uint64_t PhysicsSystem::Pack(Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

// Returns null once the collider is gone, so callers have to check.
Collider* PhysicsSystem::Unpack(std::uint64_t userData) {
    const Handle h{std::uint32_t(userData >> 32), std::uint32_t(userData)};
    return Ref<Collider>::FromHandle(h).get();
}

namespace {

// A tracked component keeps its index in the list (`slot`, -1 when untracked), so removal swaps
// the last entry into its place.
template <class T>
void AddTracked(std::vector<T*>& list, T& item, int T::*slot) {
    if (item.*slot >= 0) return;
    item.*slot = int(list.size());
    list.push_back(&item);
}

template <class T>
void RemoveTracked(std::vector<T*>& list, T& item, int T::*slot) {
    if (item.*slot < 0) return;
    const size_t i = size_t(item.*slot);
    // Removing A from A, B, C moves C to index 0 and leaves C, B; the order of the list is not
    // kept.
    list[i] = list.back();
    list[i]->*slot = int(i);
    list.pop_back();
    // Must come last: when the item is itself the last entry, the line that renumbers the moved
    // entry has just written to this same slot.
    item.*slot = -1;
}

} // namespace

void PhysicsSystem::Track(Collider& c) { AddTracked(colliders_, c, &Collider::trackIndex_); }
void PhysicsSystem::Untrack(Collider& c) { RemoveTracked(colliders_, c, &Collider::trackIndex_); }
void PhysicsSystem::Track(Rigidbody& r) { AddTracked(bodies_, r, &Rigidbody::trackIndex_); }
void PhysicsSystem::Untrack(Rigidbody& r) { RemoveTracked(bodies_, r, &Rigidbody::trackIndex_); }

void PhysicsSystem::SyncTransforms() {
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncPose(false);
}

void PhysicsSystem::WriteBackBodies() {
    for (Rigidbody* rb : bodies_) {
        Collider* c = rb->collider();
        // Static and kinematic bodies are led by their transforms, and a sleeping body has not
        // moved, so none of them needs a write.
        if (!c || world_.GetBodyType(c->id()) != BodyType::Dynamic || world_.IsSleeping(c->id())) continue;
        const BodyPose pose = world_.GetTransform(c->id());
        Transform& t = rb->transform();
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        // Our own write is not a teleport.
        c->syncedKey_ = t.worldVersion();
    }
}

void PhysicsSystem::OnFixedStep(float dt) {
    SyncTransforms();
    world_.Step(dt);
    WriteBackBodies();
    // Comes last so that handlers see transforms that already match the finished step.
    DispatchEvents();
}

void PhysicsSystem::DispatchEvents() {
    // A handler may lead back here. The nested call returns at once, since draining again would
    // change the list the outer loop is walking; the outer loop picks up new events on its next
    // pass.
    if (dispatching_) return;
    dispatching_ = true;
    world_.DrainEvents(events_);
    while (!events_.empty()) {
        for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
        world_.DrainEvents(events_);
    }
    dispatching_ = false;
}

namespace {

// Physics callbacks reach every component of a live object, enabled or not, so that a callback can
// switch a component on.
template <class F>
void Send(Object& o, F&& f) {
    if (!o.activeInHierarchy() || o.isDestroying() || (o.scene() && !o.scene()->isLoaded())) return;
    // The count is taken up front, so components added by a handler do not get this event. The
    // second test in the loop covers a list that shrinks meanwhile.
    const size_t n = o.components().size();
    for (size_t k = 0; k < n && k < o.components().size(); ++k) {
        Component& c = *o.components()[k];
        if (!c.isDestroying()) f(c);
    }
}

} // namespace

void PhysicsSystem::Deliver(const PhysicsEvent& e) {
    Collider* a = Unpack(e.userA);
    Collider* b = Unpack(e.userB);
    // Both sides must still exist; otherwise the survivor is not told either.
    if (!a || !b) return;
    // Handlers may switch things off; look both up again before the second delivery.
    switch (e.type) {
        case PhysicsEventType::TriggerEnter:
            Send(a->object(), [&](Component& c) { c.OnTriggerEnter(*b); });
            if ((a = Unpack(e.userA)) && (b = Unpack(e.userB)))
                Send(b->object(), [&](Component& c) { c.OnTriggerEnter(*a); });
            break;
        case PhysicsEventType::TriggerExit:
            Send(a->object(), [&](Component& c) { c.OnTriggerExit(*b); });
            if ((a = Unpack(e.userA)) && (b = Unpack(e.userB)))
                Send(b->object(), [&](Component& c) { c.OnTriggerExit(*a); });
            break;
        case PhysicsEventType::ContactBegin: {
            const glm::vec3 va = world_.GetLinearVelocity(a->id());
            const glm::vec3 vb = world_.GetLinearVelocity(b->id());
            Collision onA;
            onA.collider = Ref<Collider>(b);
            onA.thisCollider = Ref<Collider>(a);
            onA.point = e.point;
            onA.normal = e.normal;  // from b towards a
            // The other side's velocity minus one's own. With a at rest and b moving at (0, -3,
            // 0), a is told (0, -3, 0) and b (0, 3, 0).
            onA.relativeVelocity = vb - va;
            Collision onB = onA;
            onB.collider = Ref<Collider>(a);
            onB.thisCollider = Ref<Collider>(b);
            onB.normal = -e.normal;
            onB.relativeVelocity = va - vb;
            Send(a->object(), [&](Component& c) { c.OnCollisionEnter(onA); });
            // Only b is looked up again. Its Collision refers to a through a Ref, so b still hears
            // of the hit when a's handler has destroyed a, unlike with triggers.
            if ((b = Unpack(e.userB))) Send(b->object(), [&](Component& c) { c.OnCollisionEnter(onB); });
            break;
        }
        // The end of a contact is dropped without a callback.
        case PhysicsEventType::ContactEnd: break;
    }
}

} // namespace platform
