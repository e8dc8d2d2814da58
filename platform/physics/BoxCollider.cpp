/*
 * Describes a box collider to the physics side by turning its edge lengths and the object's scale
 * into half extents.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(BoxCollider, Collider)
void BoxCollider::Describe(Describer<BoxCollider>& d) { d.Field("size", &BoxCollider::size); }

bool BoxCollider::Shape(glm::vec3 scale, ColliderDesc& desc) const {
    desc.shape = ColliderShape::Box;
    // Size (20, 1, 20) at scale 1 gives (10, 0.5, 10); a negative size counts as positive.
    desc.halfExtents = glm::abs(size) * scale * 0.5f;
    // One flat axis is enough to reject the shape.
    return desc.halfExtents.x > 0 && desc.halfExtents.y > 0 && desc.halfExtents.z > 0;
}

} // namespace platform
