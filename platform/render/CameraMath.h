#pragma once
#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, -1}; // unit length
};

// Conversions between world space and a camera's viewport. Viewport coordinates: x and y from 0 to 1
// across the camera's rectangle, (0,0) bottom-left; z is the distance in world units in front of the
// camera along its viewing axis (negative behind it). The view matrix looks down -Z in eye space.
class CameraMath {
public:
    // fovY in degrees (1..179), aspect = width / height, 0 < nearClip < farClip.
    static glm::mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static glm::vec3 WorldToViewport(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world);
    static glm::vec3 ViewportToWorld(const glm::mat4& view, const glm::mat4& projection, glm::vec3 viewport);
    // The ray from the camera through a viewport point (starting on the near plane).
    static Ray ViewportPointToRay(const glm::mat4& view, const glm::mat4& projection, glm::vec2 viewport);
    // Screen pixels (origin top-left, y down, as pointer events report them) to viewport coordinates
    // of a camera covering rect (x, y, w, h as fractions, y from the bottom) of a screen of the given size.
    static glm::vec2 ScreenToViewport(glm::vec2 screenPixels, glm::vec2 screenSize, glm::vec4 rect = {0, 0, 1, 1});
    static glm::vec2 ViewportToScreen(glm::vec2 viewport, glm::vec2 screenSize, glm::vec4 rect = {0, 0, 1, 1});
};

} // namespace platform
