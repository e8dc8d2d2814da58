#pragma once
// What a component learns when two solid colliders start touching.
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<Collider> thisCollider;  // the receiving object's collider
    glm::vec3 point{0.0f};       // deepest contact point, world
    glm::vec3 normal{0.0f};      // unit, pointing from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // of the other body relative to this one, m/s

    // The other collider's object, transform and rigid body; null when it is gone.
    Object* object() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace platform
