#pragma once
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

// Merges static geometry that shares a material into a few large meshes at build time, so a level
// of thousands of pieces costs a handful of draw calls. Pieces are grouped by the ground cell
// (XZ square of cellSize units) their centre falls in, which keeps each merged mesh compact enough
// for the renderer to cull the ones behind the camera.
class MeshBatch {
public:
    explicit MeshBatch(float cellSize = 40.0f);

    // Adds geometry (positions and normals in its own space) placed by `world`. Null or empty
    // geometry is ignored.
    void Add(const std::shared_ptr<Material>& material, const std::vector<Vertex>& vertices,
             const std::vector<std::uint32_t>& indices, const glm::mat4& world);
    void Add(const std::shared_ptr<Material>& material, const Mesh& mesh, const glm::mat4& world);

    struct Merged {
        std::shared_ptr<Material> material;
        std::shared_ptr<Mesh> mesh; // world-space geometry: draw with the identity transform
    };
    // The merged meshes, one per material and cell (a cell's part is split further past
    // maxVertices). The batch is empty afterwards.
    std::vector<Merged> Take(std::size_t maxVertices = 1u << 20);

    std::size_t PieceCount() const { return pieces; }
    bool Empty() const { return parts.empty(); }

private:
    struct Part {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    using Key = std::tuple<const Material*, int, int>;
    float cell;
    std::size_t pieces = 0;
    std::map<Key, std::pair<std::shared_ptr<Material>, std::vector<Part>>> parts;
};

} // namespace platform
