/*
 * Holds a mesh's triangles on the CPU and tells the GPU side when they go away. New data passes
 * through Validate, which drops bad triangles and measures the bounds, so later code can index
 * vertices unchecked. Each change raises the revision, while the id stays the same for the mesh's
 * lifetime.
 */
#include "platform/render/Mesh.h"

#include "platform/render/internal/GpuResources.h"

namespace platform {

std::uint64_t Mesh::NewId() { return GpuResources::NextId(); }

Mesh::Mesh(std::vector<Vertex> v, std::vector<std::uint32_t> i, std::string n) : name(std::move(n)) {
    SetData(std::move(v), std::move(i));
}

Mesh::~Mesh() { GpuResources::Released(id); }

void Mesh::SetData(std::vector<Vertex> v, std::vector<std::uint32_t> i) {
    vertices = std::move(v);
    indices = std::move(i);
    Validate();
    ++revision;
}

void Mesh::Validate() {
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] < vertices.size() && indices[t + 1] < vertices.size() && indices[t + 2] < vertices.size())
            kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    // With 4 vertices, indices 0 1 2 0 2 9 1 keep only 0 1 2: 9 is out of range and the last 1 has
    // no partners.
    indices.swap(kept);
    boundsMin = boundsMax = vertices.empty() ? glm::vec3(0) : vertices[0].position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

void Mesh::RecalculateNormals() {
    for (Vertex& v : vertices) v.normal = glm::vec3(0);
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        Vertex& a = vertices[indices[t]];
        Vertex& b = vertices[indices[t + 1]];
        Vertex& c = vertices[indices[t + 2]];
        // Left unnormalised: its length is twice the triangle's area, which gives larger triangles
        // more weight.
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices) {
        float len = glm::length(v.normal);
        // Vertices in no triangle, or whose normals cancel out, point up instead of dividing by
        // zero.
        v.normal = len > 0 ? v.normal / len : glm::vec3(0, 1, 0);
    }
    ++revision;
}

} // namespace platform
