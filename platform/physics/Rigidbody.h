#pragma once
// Makes the first collider on its object a moving body: dynamic (gravity, forces, contacts; its
// pose is written back to the transform after each physics step) or kinematic (moved by the
// transform, pushes dynamic bodies).
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace platform {

class Collider;

class Rigidbody : public Component {
    BL_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;          // kg, > 0
    float drag = 0.0f;          // linear damping, 0..1
    float angularDrag = 0.05f;  // angular damping, 0..1
    bool useGravity = true;
    bool isKinematic = false;

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // The collider this body drives (the first on the object); null without one.
    Collider* collider() const;

    // Dynamic bodies only. Force and Acceleration last for the next physics step, so a steady push
    // is added on every physics step.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // A blast at `position`: pushes away from it (from a point `upwardsModifier` below it, so the
    // body is also lifted), full strength at the centre, nothing at `radius` and beyond (a radius
    // of 0 reaches everywhere at full strength). Applied at the body's centre.
    void AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians/s
    void SetAngularVelocity(glm::vec3 w);
    bool IsSleeping() const;
    void WakeUp();

    // Applies changed fields (mass, drag, gravity, kinematic) now.
    void Refresh();
    void SetKinematic(bool kinematic) { isKinematic = kinematic; Refresh(); }
    void SetUseGravity(bool on) { useGravity = on; Refresh(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    int trackIndex_ = -1;
};

} // namespace platform
