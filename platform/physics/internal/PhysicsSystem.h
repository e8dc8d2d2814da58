#pragma once
// The scene's physics: one world stepped on the engine's fixed step, the colliders and rigid bodies
// that live in it, and the delivery of trigger and contact callbacks to components.
//
// Each fixed step (after the components' physics steps): colliders whose transforms changed are
// moved into place (unmoved ones cost nothing), the world steps, dynamic bodies write their poses
// back to their transforms, and the step's events are delivered. Exits caused by disabling,
// deactivating or destroying a collider are delivered at once, while the collider still exists.
#include "platform/physics/internal/PhysicsWorld.h"
#include "platform/scene/Engine.h"

#include <vector>

namespace platform {

class Collider;
class Rigidbody;

class PhysicsSystem final : public EngineSystem {
public:
    // The process-wide instance; registers itself with the engine on first use.
    static PhysicsSystem& Get();

    PhysicsWorld& world() { return world_; }

    int order() const override { return -100; }
    void OnFixedStep(float dt) override;

    // Moves every collider whose transform changed since it was last synced.
    void SyncTransforms();
    // Delivers queued events now. A call made while delivering returns at once; the outer delivery
    // picks up what was raised meanwhile.
    void DispatchEvents();

    static std::uint64_t Pack(Handle h);
    static Collider* Unpack(std::uint64_t userData);

    // --- used by the components ---
    void Track(Collider& c);
    void Untrack(Collider& c);
    void Track(Rigidbody& r);
    void Untrack(Rigidbody& r);
    std::vector<RayHit>& rayScratch() { return rayScratch_; }

private:
    PhysicsSystem();
    void Deliver(const PhysicsEvent& e);
    void WriteBackBodies();

    PhysicsWorld world_;
    std::vector<Collider*> colliders_; // enabled colliders; each removes itself when disabled
    std::vector<Rigidbody*> bodies_;
    std::vector<PhysicsEvent> events_;
    std::vector<RayHit> rayScratch_;
    bool dispatching_ = false;
};

} // namespace platform
