#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// What a piece of input geometry is to the navmesh builder.
enum class NavArea : std::uint8_t {
  Walkable, // surfaces flat enough to stand on become navmesh
  Obstacle, // solid, but no part of it is ever walkable (a crate's top included)
};

// A box given whole, so the builder can fill it: triangles alone leave a box hollow, and the
// builder would find floor (with the box's top as a ceiling) inside a tall crate.
struct NavSolidBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  NavArea area = NavArea::Obstacle;
};

// Input of the navmesh builder: triangles (surfaces) and solid boxes, each tagged walkable or
// obstacle. Meshes added as triangles are surfaces only; their insides are not filled.
class NavGeometry {
public:
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavArea area);
  // indices: three per triangle into vertices; out-of-range triangles are skipped.
  void AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices, NavArea area);
  // An oriented box; halfExtents in world units (negative values are taken as their magnitude).
  void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, NavArea area,
              const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  void Clear();

  bool Empty() const { return areas_.empty(); }
  std::size_t TriangleCount() const { return areas_.size(); }
  const std::vector<float>& Vertices() const { return vertices_; } // x, y, z per vertex
  const std::vector<int>& Indices() const { return indices_; }      // three per triangle
  const std::vector<NavArea>& Areas() const { return areas_; }      // one per triangle
  const std::vector<NavSolidBox>& Boxes() const { return boxes_; }
  glm::vec3 BoundsMin() const { return boundsMin_; }
  glm::vec3 BoundsMax() const { return boundsMax_; }

private:
  int AddVertex(const glm::vec3& v);

  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::vector<NavArea> areas_;
  std::vector<NavSolidBox> boxes_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
};

} // namespace platform
