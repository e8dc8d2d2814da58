#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
    BL_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;  // local units, > 0; scaled by the largest axis of the object's scale

protected:
    bool Shape(glm::vec3 scale, ColliderDesc& desc) const override;
};

} // namespace platform
