/*
 * Turns a sphere's radius and its object's scale into a collider description.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/scene/Describe.h"

#include <algorithm>

namespace platform {

BL_DEFINE_COMPONENT(SphereCollider, Collider)
void SphereCollider::Describe(Describer<SphereCollider>& d) { d.Field("radius", &SphereCollider::radius); }

bool SphereCollider::Shape(glm::vec3 scale, ColliderDesc& desc) const {
    desc.shape = ColliderShape::Sphere;
    // Scale (1, 3, 2) turns 0.5 into 1.5; scale (0, 0, 0) gives 0 and returns false.
    desc.radius = radius * std::max({scale.x, scale.y, scale.z});
    return desc.radius > 0;
}

} // namespace platform
