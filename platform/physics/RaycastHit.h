#pragma once
// One hit of a ray or line cast against the colliders of the scene.
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing the ray
    float distance = 0.0f;   // from the ray origin, world units
    Ref<Collider> collider;  // reads as null once the collider is destroyed

    // The collider's object and transform; null when the collider is gone.
    Object* object() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace platform
