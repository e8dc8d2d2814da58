/*
 * Collects level geometry as flat vertex, index and area arrays, plus a list of whole boxes.
 * Meshes and boxes are both broken down into AddTriangle calls, which keep the arrays in step and
 * grow the bounds. A box is recorded twice, as surface triangles and as a solid, so its inside can
 * be filled later.
 */
#include "platform/nav/NavGeometry.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

int NavGeometry::AddVertex(const glm::vec3& v) {
  const int index = static_cast<int>(vertices_.size() / 3);
  // The first vertex seeds the bounds; growing them from the zero default would pull the origin
  // in. With a first vertex at x = 5 the minimum starts at 5, not 0.
  if (index == 0) {
    boundsMin_ = v;
    boundsMax_ = v;
  } else {
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return index;
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavArea area) {
  // One NaN or infinity makes the whole sum non-finite. The test comes before any push, so a
  // dropped triangle leaves no stray vertices and cannot spoil the bounds.
  if (!std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z + c.x + c.y + c.z)) return;
  indices_.push_back(AddVertex(a));
  indices_.push_back(AddVertex(b));
  indices_.push_back(AddVertex(c));
  areas_.push_back(area);
}

void NavGeometry::AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                          NavArea area) {
  // One or two leftover indices are ignored: with 7 indices the loop takes i = 0 and 3 and stops
  // at 6.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
      continue;
    AddTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], area);
  }
}

void NavGeometry::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, NavArea area,
                         const glm::quat& rotation) {
  const glm::vec3 h = glm::abs(halfExtents);
  const glm::quat q = glm::normalize(rotation);
  if (!std::isfinite(center.x + center.y + center.z + h.x + h.y + h.z + q.x + q.y + q.z + q.w)) return;
  boxes_.push_back({center, h, q, area});
  auto corner = [&](float sx, float sy, float sz) { return center + q * glm::vec3(sx * h.x, sy * h.y, sz * h.z); };
  // Each face as four corners; triangles are wound so their normal faces outward, which the
  // builder's slope test reads as "up" for the top face only.
  struct Face { glm::vec3 normal; float c[4][3]; };
  static const Face faces[6] = {
      {{0, 1, 0}, {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},
      {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
      {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
      {{-1, 0, 0}, {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}}},
      {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
      {{0, 0, -1}, {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}},
  };
  for (const Face& f : faces) {
    glm::vec3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = corner(f.c[i][0], f.c[i][1], f.c[i][2]);
    const glm::vec3 outward = q * f.normal;
    auto emit = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
      // The corner table does not keep one winding, so it is settled here. The top face's first
      // triangle has a normal along -y as listed, so its last two corners are swapped.
      if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f)
        AddTriangle(a, b, c, area);
      else
        AddTriangle(a, c, b, area);
    };
    emit(p[0], p[1], p[2]);
    emit(p[0], p[2], p[3]);
  }
}

void NavGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  areas_.clear();
  boxes_.clear();
  boundsMin_ = boundsMax_ = glm::vec3(0.0f);
}

} // namespace platform
