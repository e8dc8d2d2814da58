#pragma once
// A rigid-body world: colliders with layers, queries, trigger and contact tracking, forces.
// Contacts (and contact events) happen between two solids when at least one is dynamic; trigger
// overlaps between a trigger and any collider when at least one of the two is not static.
// Single-threaded; every call runs on the main thread. Queries may run at any time between steps
// and see the latest teleports and kinematic moves at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- colliders -----------------------------------------------------------------------------
    // Returns an invalid id for a description that cannot be built (non-positive sizes, empty or
    // malformed mesh, a mesh on a non-static body, layer outside 0..31).
    ColliderId CreateCollider(const ColliderDesc& desc);
    // Swaps the shape (shape, sizes, mesh, center of `shapeDesc`; the rest is ignored) keeping the
    // id, the pose of the body origin and its overlaps: a shape that still touches raises nothing.
    // False (and no change) when the shape cannot be built.
    bool ResizeCollider(ColliderId id, const ColliderDesc& shapeDesc);
    // Raises exit/end events for every overlap and contact it was part of. Dead ids are ignored.
    void DestroyCollider(ColliderId id);
    bool IsAlive(ColliderId id) const;
    size_t ColliderCount() const;

    // A disabled collider is out of queries and the simulation; its overlaps end at once.
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;

    // Teleport: moves the body without giving it velocity. Queries see the new place at once;
    // overlaps it causes start on the next step.
    void SetTransform(ColliderId id, const BodyPose& pose);
    // For kinematic bodies: move to the pose over the next step, pushing dynamic bodies on the way.
    // For other bodies it is the same as SetTransform.
    void MoveKinematic(ColliderId id, const BodyPose& pose);
    BodyPose GetTransform(ColliderId id) const;

    void SetLayer(ColliderId id, int layer); // 0..31; others are ignored
    int GetLayer(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    bool IsTrigger(ColliderId id) const;
    void SetUserData(ColliderId id, uint64_t userData);
    uint64_t GetUserData(ColliderId id) const;
    // Switches between static, kinematic and dynamic; mass (kg, > 0) is used by dynamic bodies.
    // A triangle mesh stays static.
    void SetBodyType(ColliderId id, BodyType type, float mass = 1.0f);
    BodyType GetBodyType(ColliderId id) const;
    // See ColliderDesc::group; existing pairs are found afresh.
    void SetGroup(ColliderId id, uint64_t group);
    uint64_t GetGroup(ColliderId id) const;

    // See ColliderDesc::queryOnly. Switching it ends the collider's overlaps and contacts.
    void SetQueryOnly(ColliderId id, bool queryOnly);
    bool IsQueryOnly(ColliderId id) const;

    // --- dynamics --------------------------------------------------------------------------------
    void SetGravity(const glm::vec3& gravity); // m/s^2; default (0, -9.81, 0)
    glm::vec3 GetGravity() const;
    void SetUseGravity(ColliderId id, bool useGravity);
    // Dynamic bodies only; forces and accelerations last for the next step.
    void AddForce(ColliderId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Off the centre the push also turns the body; point in world coordinates.
    void AddForceAtPosition(ColliderId id, const glm::vec3& force, const glm::vec3& point,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(ColliderId id, const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void SetLinearVelocity(ColliderId id, const glm::vec3& velocity);
    glm::vec3 GetLinearVelocity(ColliderId id) const;
    void SetAngularVelocity(ColliderId id, const glm::vec3& velocity); // radians/s
    glm::vec3 GetAngularVelocity(ColliderId id) const;
    void SetDamping(ColliderId id, float linear, float angular); // each 0..1
    bool IsSleeping(ColliderId id) const;
    void WakeUp(ColliderId id);

    // --- filtering -------------------------------------------------------------------------------
    // No contacts and no trigger events between a and b until undone; an ongoing overlap ends on the
    // next step. Kept while both live.
    void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
    bool IsCollisionIgnored(ColliderId a, ColliderId b) const;

    // --- queries ---------------------------------------------------------------------------------
    // direction need not be unit length (it must not be zero); maxDistance is clamped to
    // kMaxQueryDistance. A ray starting inside a convex collider does not hit that collider.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask, RayHit& hit,
                 TriggerQuery triggers = TriggerQuery::Ignore) const;
    // Every collider the ray crosses, one hit each (its nearest), ordered by distance then by id.
    // `hits` is cleared first; its capacity is reused, so a warm vector allocates nothing.
    size_t RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
                      std::vector<RayHit>& hits, TriggerQuery triggers = TriggerQuery::Ignore) const;
    // The closest hit on the segment from -> to; `hit` may be null.
    bool Linecast(const glm::vec3& from, const glm::vec3& to, uint32_t mask, RayHit* hit = nullptr,
                  TriggerQuery triggers = TriggerQuery::Ignore) const;
    // Colliders touching a sphere (world units), in id order; `out` is cleared first.
    size_t OverlapSphere(const glm::vec3& center, float radius, uint32_t mask, std::vector<ColliderId>& out,
                         TriggerQuery triggers = TriggerQuery::Ignore) const;

    // --- character body --------------------------------------------------------------------------
    // Moves a capsule collider by `displacement` (world units) with slide-along-walls, stepping up
    // ledges up to settings.stepOffset and snapping down to the ground, then places it there as a
    // kinematic move. Triggers, colliders of its group and colliders ignored against it do not block it. Returns the new
    // origin and what it touched; a non-capsule or dead id returns its current origin, ungrounded.
    CharacterMoveResult MoveCharacter(ColliderId capsule, const glm::vec3& displacement,
                                      const CharacterMoveSettings& settings = {});

    // --- stepping --------------------------------------------------------------------------------
    // One simulation step of dt seconds (> 0; normally kPhysicsFixedStep), then trigger and contact
    // tracking. Events queue up until drained.
    void Step(float dt = kPhysicsFixedStep);
    // Moves queued events into `out` (cleared first) in the order they were raised: within a step,
    // exits and ends first, then enters and begins, each by pair id.
    void DrainEvents(std::vector<PhysicsEvent>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
