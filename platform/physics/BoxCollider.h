#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
    BL_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f};  // full edge lengths in the object's local space, each > 0

protected:
    bool Shape(glm::vec3 scale, ColliderDesc& desc) const override;
};

} // namespace platform
