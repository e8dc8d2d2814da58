#pragma once
// Geometry of one map piece on the CPU, built by the shape generators beside this file. Faces are
// flat-shaded (low-poly look) and get UVs projected along their main axis, one UV unit per metre,
// so that a texture keeps its scale on pieces of any size.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace maps::shapes {

struct ShapeMesh {
    std::vector<platform::Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // A flat convex polygon; points in order around it, either winding: it is turned to face
    // `outward`.
    void AddPolygon(const std::vector<glm::vec3>& points, glm::vec3 outward);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) { AddPolygon({a, b, c, d}, outward); }
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) { AddPolygon({a, b, c}, outward); }
    // Another shape placed by `m` (normals follow, mirroring keeps faces outward).
    void Append(const ShapeMesh& other, const glm::mat4& m = glm::mat4(1));

    bool Empty() const { return indices.empty(); }
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

// UV of a point on a face with this normal: the face's plane coordinates in metres.
glm::vec2 ProjectUv(glm::vec3 p, glm::vec3 normal);

} // namespace maps::shapes
