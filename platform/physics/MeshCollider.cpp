#include "platform/physics/MeshCollider.h"

#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(MeshCollider, Collider)
void MeshCollider::Describe(Describer<MeshCollider>&) {}

bool MeshCollider::Shape(glm::vec3 scale, ColliderDesc& desc) const {
    if (!mesh) return false;
    desc.shape = ColliderShape::TriangleMesh;
    if (glm::all(glm::lessThan(glm::abs(scale - glm::vec3(1.0f)), glm::vec3(1e-6f)))) {
        desc.mesh = mesh;
        return true;
    }
    // Bullet's mesh shape keeps the vertices by reference; a scaled copy lives with the collider.
    auto scaled = std::make_shared<TriangleMeshData>(*mesh);
    for (glm::vec3& v : scaled->vertices) v *= scale;
    desc.mesh = std::move(scaled);
    return true;
}

BodyType MeshCollider::DesiredBodyType(float&) const { return BodyType::Static; }

} // namespace platform
