#pragma once
#include <array>

#include <glm/glm.hpp>

namespace platform {

// An axis-aligned box in world space.
struct WorldBounds {
    glm::vec3 min{0}, max{0};

    // The box around a local box (lo..hi) placed by `model`.
    static WorldBounds Of(glm::vec3 lo, glm::vec3 hi, const glm::mat4& model);
    glm::vec3 Centre() const { return (min + max) * 0.5f; }
};

// The six planes of a view-projection (OpenGL clip space), for rejecting boxes wholly outside.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the box is certainly outside (conservative near the corners).
    bool Intersects(const WorldBounds& box) const;

private:
    std::array<glm::vec4, 6> planes;
};

} // namespace platform
