/*
 * Keeps no simulation state of its own: forces, velocities and sleep queries are forwarded to the
 * shared PhysicsSystem world, addressed by the id of the object's collider. That id is looked up
 * afresh on each call, so a replaced collider is picked up without any cached handle to update.
 * Enabling registers the component with PhysicsSystem and has the colliders on the object and
 * below it reapply their body type; destruction makes them do so again.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/internal/PhysicsSystem.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(Rigidbody, Component)
void Rigidbody::Describe(Describer<Rigidbody>& d) {
    d.Field("mass", &Rigidbody::mass);
    d.Field("drag", &Rigidbody::drag);
    d.Field("angularDrag", &Rigidbody::angularDrag);
    d.Field("useGravity", &Rigidbody::useGravity);
    d.Field("isKinematic", &Rigidbody::isKinematic);
    d.Op("WakeUp", &Rigidbody::WakeUp);
}

// Copies the settings only. trackIndex_ is left out because it records the source's own
// registration with PhysicsSystem, which the copy must not claim.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic) {}

Rigidbody::~Rigidbody() {
    // A negative index means not tracked, so there is nothing to remove.
    if (trackIndex_ >= 0) PhysicsSystem::Get().Untrack(*this);
}

// A collider whose id is not valid counts as none, so callers get either null or one with a valid
// id.
Collider* Rigidbody::collider() const {
    Collider* c = GetComponent<Collider>();
    return c && c->id().IsValid() ? c : nullptr;
}

namespace {

// Yields a default ColliderId when there is no usable collider.
ColliderId BodyId(const Rigidbody& rb) {
    const Collider* c = rb.collider();
    return c ? c->id() : ColliderId{};
}

} // namespace

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    PhysicsSystem::Get().world().AddForce(BodyId(*this), force, mode);
}

void Rigidbody::AddRelativeForce(glm::vec3 localForce, ForceMode mode) {
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    PhysicsSystem::Get().world().AddForceAtPosition(BodyId(*this), force, worldPoint, mode);
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const ColliderId id = BodyId(*this);
    if (!id.IsValid()) return;
    PhysicsWorld& w = PhysicsSystem::Get().world();
    const glm::vec3 center = w.GetTransform(id).position;
    const float d = glm::length(center - position);
    // A radius of zero or less means unlimited reach and no falloff.
    if (radius > 0 && d >= radius) return;
    // Linear falloff: force 100, radius 10 and distance 4 give 60.
    const float strength = radius > 0 ? force * (1.0f - d / radius) : force;
    // Lowering the source tilts the push upwards; the falloff above still uses the real distance.
    glm::vec3 dir = center - (position - glm::vec3(0, upwardsModifier, 0));
    const float len = glm::length(dir);
    // With the centre almost on the source the division would blow up, so the push goes straight
    // up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    w.AddForce(id, dir * strength, mode);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    PhysicsSystem::Get().world().AddTorque(BodyId(*this), torque, mode);
}

glm::vec3 Rigidbody::velocity() const { return PhysicsSystem::Get().world().GetLinearVelocity(BodyId(*this)); }
void Rigidbody::SetVelocity(glm::vec3 v) { PhysicsSystem::Get().world().SetLinearVelocity(BodyId(*this), v); }
glm::vec3 Rigidbody::angularVelocity() const {
    return PhysicsSystem::Get().world().GetAngularVelocity(BodyId(*this));
}
void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    PhysicsSystem::Get().world().SetAngularVelocity(BodyId(*this), w);
}
bool Rigidbody::IsSleeping() const { return PhysicsSystem::Get().world().IsSleeping(BodyId(*this)); }
void Rigidbody::WakeUp() { PhysicsSystem::Get().world().WakeUp(BodyId(*this)); }

void Rigidbody::Refresh() {
    // The first collider of the object becomes the body; the others and those below ride along.
    for (Collider* c : object().GetComponentsInChildren<Collider>(true)) c->ApplyBodyType();
}

void Rigidbody::OnEnable() {
    PhysicsSystem::Get().Track(*this);
    Refresh();
}

void Rigidbody::OnDisable() { PhysicsSystem::Get().Untrack(*this); }

void Rigidbody::OnDestroy() {
    PhysicsSystem& sys = PhysicsSystem::Get();
    // The index check avoids a second Untrack if the component is no longer registered.
    if (trackIndex_ >= 0) sys.Untrack(*this);
    // This component already counts as destroying, so the colliders fall back to what is left.
    for (Collider* c : object().GetComponentsInChildren<Collider>(true)) c->ApplyBodyType();
}

} // namespace platform
