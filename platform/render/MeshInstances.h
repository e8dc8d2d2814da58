#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

// Draws one mesh many times (fuel drums, palm trees, parked cars) in a single instanced draw call,
// while enabled and active. Each instance is placed relative to the component's object.
class MeshInstances : public Component {
    BL_COMPONENT(MeshInstances)
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    std::vector<glm::mat4> instances; // object-space placements
    bool castShadows = true;
    bool receiveShadows = true;

    int instanceCount() const { return static_cast<int>(instances.size()); }

    // World placements and their bounds, recomputed only when the object or the list changed.
    const std::vector<glm::mat4>& WorldMatrices() const;
    glm::vec3 WorldBoundsMin() const;
    glm::vec3 WorldBoundsMax() const;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<MeshInstances*>& Enabled();

private:
    void Refresh() const;
    mutable std::vector<glm::mat4> world;
    mutable glm::vec3 lo{0}, hi{0};
    mutable glm::mat4 cachedObject{0};
    mutable std::size_t cachedCount = SIZE_MAX;
    mutable std::uint32_t cachedRevision = 0;
};

} // namespace platform
