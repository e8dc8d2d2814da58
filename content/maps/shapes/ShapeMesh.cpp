/*
 * Collects flat faces into one indexed triangle mesh and merges whole meshes under a transform.
 * Each polygon brings its own vertices with a single normal, so neighbouring faces share none and
 * edges stay hard. Both ways of adding take the vertex count first and offset the new indices by
 * it.
 */
#include "content/maps/shapes/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace maps::shapes {

// Drops the axis the normal leans on most. Ties go to Y, then X, so a 45-degree slope is mapped
// like a floor.
glm::vec2 ProjectUv(glm::vec3 p, glm::vec3 n) {
    glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}

void ShapeMesh::AddPolygon(const std::vector<glm::vec3>& points, glm::vec3 outward) {
    if (points.size() < 3) return;
    glm::vec3 normal(0);
    // Newell's normal: robust for any planar polygon.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const glm::vec3& q = points[(i + 1) % points.size()];
        normal += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    float len = glm::length(normal);
    // Points on one line or in one place have no usable normal, so they add nothing.
    if (len < 1e-9f) return;
    normal /= len;
    bool flip = glm::dot(normal, outward) < 0;
    if (flip) normal = -normal;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& p : points) vertices.push_back({p, normal, ProjectUv(p, normal)});
    // Fans out from the first point, hence the need for a convex outline: a quad gives 0,1,2 and
    // 0,2,3, or 0,2,1 and 0,3,2 when flipped.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        if (flip) indices.insert(indices.end(), {base, base + i + 1, base + i});
        else indices.insert(indices.end(), {base, base + i, base + i + 1});
    }
}

void ShapeMesh::Append(const ShapeMesh& other, const glm::mat4& m) {
    // The inverse transpose keeps normals perpendicular under uneven scaling; `m` must be
    // invertible.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const platform::Vertex& v : other.vertices)
        vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1)), glm::normalize(nm * v.normal), v.uv});
    for (std::size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        std::uint32_t a = other.indices[t], b = other.indices[t + 1], c = other.indices[t + 2];
        // A mirroring transform reverses the winding, so two corners are swapped back.
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

glm::vec3 ShapeMesh::BoundsMin() const {
    // An empty mesh reports the origin instead of the huge start value.
    glm::vec3 lo(vertices.empty() ? 0.0f : 1e30f);
    for (const auto& v : vertices) lo = glm::min(lo, v.position);
    return lo;
}

glm::vec3 ShapeMesh::BoundsMax() const {
    glm::vec3 hi(vertices.empty() ? 0.0f : -1e30f);
    for (const auto& v : vertices) hi = glm::max(hi, v.position);
    return hi;
}

} // namespace maps::shapes
