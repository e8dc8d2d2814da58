/*
 * Describes a capsule collider to the physics side, scaling its radius and height separately.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/Describe.h"

#include <algorithm>

namespace platform {

BL_DEFINE_COMPONENT(CapsuleCollider, Collider)
void CapsuleCollider::Describe(Describer<CapsuleCollider>& d) {
    d.Field("radius", &CapsuleCollider::radius);
    d.Field("height", &CapsuleCollider::height);
}

bool CapsuleCollider::Shape(glm::vec3 scale, ColliderDesc& desc) const {
    desc.shape = ColliderShape::Capsule;
    // The cross-section must stay round, so the larger horizontal scale wins: radius 0.5 at scale
    // (2, 1, 3) becomes 1.5.
    desc.radius = radius * std::max(scale.x, scale.z);
    desc.height = height * scale.y;
    // Zero height is accepted, zero radius is not.
    return desc.radius > 0 && desc.height >= 0;
}

} // namespace platform
