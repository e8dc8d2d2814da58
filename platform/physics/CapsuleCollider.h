#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// Upright capsule along the object's local Y axis.
class CapsuleCollider : public Collider {
    BL_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;  // local units, > 0; scaled by the larger of the X and Z scales
    float height = 2.0f;  // total height including both caps, local units; scaled by the Y scale

protected:
    bool Shape(glm::vec3 scale, ColliderDesc& desc) const override;
};

} // namespace platform
