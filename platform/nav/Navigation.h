#pragma once
// The active scene's navmesh as code above the engine asks it: whether there is one, the nearest
// point on it and a path over it. The mesh, the crowd and the cache stay inside platform/nav.
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace platform {

// A straight-line path over the navmesh: corner points from start to end.
struct NavPath {
    std::vector<glm::vec3> corners;
    bool complete = false; // false: the goal is unreachable and the path ends as close as it gets
};

class Navigation {
public:
    // False while the scene has no mesh (none built yet, or nothing walkable).
    static bool HasMesh();
    // Closest point on the mesh inside the box point +/- halfExtents, or nothing.
    static std::optional<glm::vec3> FindNearest(glm::vec3 point, glm::vec3 halfExtents);
    // Shortest path between the mesh points nearest to from and to (searched within halfExtents);
    // empty corners when either end is off the mesh.
    static NavPath FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents);
};

} // namespace platform
