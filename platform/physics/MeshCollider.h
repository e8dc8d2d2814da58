#pragma once
#include "platform/physics/Collider.h"

#include <memory>

namespace platform {

// Static triangle geometry (level walls, floors, props). Always a static body, whatever Rigidbody
// the object has; moving it teleports it. Set `mesh` before the collider is first enabled, or call
// Refresh after replacing it.
class MeshCollider : public Collider {
    BL_COMPONENT(MeshCollider)
public:
    std::shared_ptr<const TriangleMeshData> mesh;  // in the object's local space; shared by copies

protected:
    bool Shape(glm::vec3 scale, ColliderDesc& desc) const override;
    BodyType DesiredBodyType(float& mass) const override;
};

} // namespace platform
