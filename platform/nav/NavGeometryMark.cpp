/*
 * Decides which colliders feed the navmesh and turns each one into world-space input geometry. For
 * finds the mark that governs a collider by walking up the object tree, and AppendCollider adds
 * the collider's shape with the area it is given. The two do not call each other; the caller
 * passes the area from one to the other.
 */
#include "platform/nav/NavGeometryMark.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(NavGeometryMark, Component)
void NavGeometryMark::Describe(Describer<NavGeometryMark>& d) { d.Field("area", &NavGeometryMark::area); }

const NavGeometryMark* NavGeometryMark::For(const Collider& collider) {
    // The first mark met ends the walk. If it is disabled the result is null, even when an
    // ancestor has an enabled one.
    for (const Object* o = &collider.object(); o; o = o->parent())
        if (const auto* mark = o->GetComponent<NavGeometryMark>()) return mark->enabled() ? mark : nullptr;
    return nullptr;
}

bool NavGeometryMark::AppendCollider(const Collider& collider, NavArea area, NavGeometry& geometry) {
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    if (collider.isTrigger || (!mesh && collider.attachedRigidbody())) return false;
    const Transform& t = collider.transform();
    // Mirrored objects have negative scale; only its size matters for extents.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec3 center = t.TransformPoint(collider.center);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        geometry.AddBox(center, 0.5f * glm::abs(box->size) * scale, area, t.rotation());
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // The largest axis scale sets the radius, so scale (1, 3, 2) turns radius 0.5 into 1.5.
        const float r = std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z});
        geometry.AddBox(center, glm::vec3(r), area, t.rotation());
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const float r = std::abs(capsule->radius) * std::max(scale.x, scale.z);
        // The height includes the round caps, so it cannot be less than the diameter: radius 0.5
        // with height 0.6 gives 1.0.
        const float h = std::max(std::abs(capsule->height) * scale.y, 2.0f * r);
        geometry.AddBox(center, glm::vec3(r, 0.5f * h, r), area, t.rotation());
    } else if (mesh && mesh->mesh) {
        // All vertices are transformed first, in order, so the mesh's indices stay valid for the
        // copy.
        std::vector<glm::vec3> world;
        world.reserve(mesh->mesh->vertices.size());
        for (const glm::vec3& v : mesh->mesh->vertices) world.push_back(t.TransformPoint(v));
        geometry.AddMesh(world, mesh->mesh->indices, area);
    } else {
        // An unhandled collider type or a mesh collider without a mesh adds nothing.
        return false;
    }
    return true;
}

} // namespace platform
