/*
 * Merges many placed meshes into fewer, grouped by material and by square cells on the X/Z plane.
 * Add moves vertices into world space and appends them to the group's part; Take cuts the parts
 * into meshes of limited vertex count, hands them over and empties the batch for reuse.
 */
#include "platform/render/MeshBatch.h"

#include <algorithm>
#include <cmath>

namespace platform {

MeshBatch::MeshBatch(float cellSize) : cell(std::max(cellSize, 1.0f)) {}

void MeshBatch::Add(const std::shared_ptr<Material>& material, const Mesh& mesh, const glm::mat4& world) {
    Add(material, mesh.Vertices(), mesh.Indices(), world);
}

void MeshBatch::Add(const std::shared_ptr<Material>& material, const std::vector<Vertex>& vertices,
                    const std::vector<std::uint32_t>& indices, const glm::mat4& world) {
    if (!material || vertices.empty() || indices.size() < 3) return;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const glm::vec3 centre = glm::vec3(world * glm::vec4((lo + hi) * 0.5f, 1.0f));
    // The whole mesh goes to the cell of its box centre. floor keeps cells even across zero: with
    // cell 10, x = -0.5 gives -1 and x = 0.5 gives 0, where truncation would give 0 for both.
    const Key key{material.get(), static_cast<int>(std::floor(centre.x / cell)), static_cast<int>(std::floor(centre.z / cell))};
    auto& [mat, list] = parts[key];
    mat = material;
    if (list.empty()) list.emplace_back();
    Part& part = list.back();
    // The inverse transpose keeps normals perpendicular to surfaces under non-uniform scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // A mirroring placement turns the triangles inside out; swap their order to keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(world)) < 0;
    // Taken before the vertices are appended: if the part holds 100, the new mesh's index 2
    // becomes 102.
    const auto base = static_cast<std::uint32_t>(part.vertices.size());
    for (const Vertex& v : vertices) {
        Vertex w = v;
        w.position = glm::vec3(world * glm::vec4(v.position, 1.0f));
        glm::vec3 n = normalMatrix * v.normal;
        float len = glm::length(n);
        w.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
        part.vertices.push_back(w);
    }
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        if (mirrored) std::swap(b, c);
        part.indices.insert(part.indices.end(), {base + a, base + b, base + c});
    }
    ++pieces;
}

std::vector<MeshBatch::Merged> MeshBatch::Take(std::size_t maxVertices) {
    std::vector<Merged> out;
    // At least one triangle must fit in a mesh.
    maxVertices = std::max<std::size_t>(maxVertices, 3);
    for (auto& [key, entry] : parts) {
        // A named reference, not a structured binding: lambdas below capture it (clang refuses those).
        const auto& material = entry.first;
        for (Part& part : entry.second) {
            // Split by whole triangles, re-indexing each piece from 0.
            std::vector<Vertex> v;
            std::vector<std::uint32_t> idx;
            // Maps a part's vertex to its place in the current piece; UINT32_MAX means not copied
            // yet.
            std::vector<std::uint32_t> remap(part.vertices.size(), UINT32_MAX);
            auto flush = [&] {
                if (idx.empty()) return;
                out.push_back({material, std::make_shared<Mesh>(std::move(v), std::move(idx), "Batch")});
                v.clear();
                idx.clear();
                std::fill(remap.begin(), remap.end(), UINT32_MAX);
            };
            for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
                // Assumes three new vertices even if some are shared, so the limit is never
                // passed. With a limit of 5, a quad's 4 vertices force a flush before the next
                // triangle.
                if (v.size() + 3 > maxVertices) flush();
                for (int k = 0; k < 3; ++k) {
                    std::uint32_t src = part.indices[t + k];
                    if (remap[src] == UINT32_MAX) {
                        remap[src] = static_cast<std::uint32_t>(v.size());
                        v.push_back(part.vertices[src]);
                    }
                    idx.push_back(remap[src]);
                }
            }
            // Emits the last piece, which no later triangle would push out.
            flush();
        }
    }
    parts.clear();
    pieces = 0;
    return out;
}

} // namespace platform
