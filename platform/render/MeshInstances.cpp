/*
 * Keeps world-space matrices and a combined bounding box for a list of instances, and a registry
 * of the enabled components. The three const getters all go through Refresh, which rebuilds the
 * mutable cache when its keys differ, so callers need no separate update step.
 */
#include "platform/render/MeshInstances.h"

#include <algorithm>

#include "platform/render/WorldBounds.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"

namespace platform {

BL_DEFINE_COMPONENT(MeshInstances, Component)

void MeshInstances::Describe(Describer<MeshInstances>& d) {
    d.Field("castShadows", &MeshInstances::castShadows);
    d.Field("receiveShadows", &MeshInstances::receiveShadows);
    d.Property<int>("instanceCount", &MeshInstances::instanceCount, nullptr);
}

namespace {
std::vector<MeshInstances*>& Registry() {
    // Allocated once and never destroyed, so components disabled during program exit still find a
    // valid list.
    static auto* list = new std::vector<MeshInstances*>();
    return *list;
}
} // namespace

void MeshInstances::OnEnable() { Registry().push_back(this); }
void MeshInstances::OnDisable() { std::erase(Registry(), this); }
const std::vector<MeshInstances*>& MeshInstances::Enabled() { return Registry(); }

void MeshInstances::Refresh() const {
    const glm::mat4 object = transform().localToWorldMatrix();
    const std::uint32_t revision = mesh ? mesh->Revision() : 0;
    // The cache is keyed on the object's matrix, the instance count and the mesh revision;
    // cachedCount starts at SIZE_MAX so the first call rebuilds.
    if (object == cachedObject && instances.size() == cachedCount && revision == cachedRevision) return;
    cachedObject = object;
    cachedCount = instances.size();
    cachedRevision = revision;
    world.resize(instances.size());
    // Inverted limits, so the first instance's box replaces both.
    lo = glm::vec3(1e30f), hi = glm::vec3(-1e30f);
    for (std::size_t i = 0; i < instances.size(); ++i) {
        world[i] = object * instances[i];
        if (!mesh) continue;
        WorldBounds b = WorldBounds::Of(mesh->BoundsMin(), mesh->BoundsMax(), world[i]);
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
    }
    // With nothing to enclose, the bounds shrink to the object's position instead of keeping the
    // inverted limits.
    if (instances.empty() || !mesh) lo = hi = glm::vec3(object[3]);
}

const std::vector<glm::mat4>& MeshInstances::WorldMatrices() const {
    Refresh();
    return world;
}
glm::vec3 MeshInstances::WorldBoundsMin() const {
    Refresh();
    return lo;
}
glm::vec3 MeshInstances::WorldBoundsMax() const {
    Refresh();
    return hi;
}

} // namespace platform
