/*
 * Builds projection matrices and converts points between world space, a camera's viewport and
 * screen pixels. The functions keep no state and work from the matrices, sizes and rectangles
 * passed in. Going from a pixel to the world takes two steps, ScreenToViewport and then
 * ViewportToWorld or ViewportPointToRay.
 */
#include "platform/render/CameraMath.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 CameraMath::Perspective(float fovY, float aspect, float nearClip, float farClip) {
    // The inputs are forced into a range that gives a finite matrix: near 0 becomes 0.0001, and
    // near 0.3 with far 0.1 gives far 0.3003.
    fovY = std::clamp(fovY, 1.0f, 179.0f);
    aspect = aspect > 0 ? aspect : 1.0f;
    nearClip = std::max(nearClip, 1e-4f);
    farClip = std::max(farClip, nearClip * 1.001f);
    return glm::perspective(glm::radians(fovY), aspect, nearClip, farClip);
}

glm::vec3 CameraMath::WorldToViewport(const glm::mat4& view, const glm::mat4& projection, glm::vec3 world) {
    glm::vec4 eye = view * glm::vec4(world, 1);
    glm::vec4 clip = projection * eye;
    // Points behind the camera project mirrored; dividing by |w| keeps x, y on the correct side.
    float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z};
}

glm::vec3 CameraMath::ViewportToWorld(const glm::mat4& view, const glm::mat4& projection, glm::vec3 vp) {
    glm::mat4 invProj = glm::inverse(projection);
    glm::vec4 nearEye = invProj * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, -1, 1);
    // After this divide the point lies on the near plane; with near 0.3 and vp.z = 10 it is then
    // scaled by 33.3.
    nearEye /= nearEye.w;
    // Scale the eye-space point along its ray until its depth equals the requested distance.
    glm::vec3 eye = glm::vec3(nearEye) * (vp.z / -nearEye.z);
    return glm::vec3(glm::inverse(view) * glm::vec4(eye, 1));
}

Ray CameraMath::ViewportPointToRay(const glm::mat4& view, const glm::mat4& projection, glm::vec2 vp) {
    glm::mat4 inv = glm::inverse(projection * view);
    glm::vec4 n = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, -1, 1);
    // Clip z of -1 is the near plane and 1 the far plane, so the ray runs from the first point
    // towards the second.
    glm::vec4 f = inv * glm::vec4(vp.x * 2 - 1, vp.y * 2 - 1, 1, 1);
    glm::vec3 a = glm::vec3(n) / n.w, b = glm::vec3(f) / f.w;
    return {a, glm::normalize(b - a)};
}

glm::vec2 CameraMath::ScreenToViewport(glm::vec2 px, glm::vec2 size, glm::vec4 rect) {
    glm::vec2 s = glm::max(size, glm::vec2(1));
    glm::vec2 norm(px.x / s.x, 1.0f - px.y / s.y);
    // On 1280x720, pixel (1120, 90) is (0.875, 0.875) here; in a rectangle at 0.75 with size 0.25
    // it becomes (0.5, 0.5).
    glm::vec2 wh = glm::max(glm::vec2(rect.z, rect.w), glm::vec2(1e-6f));
    return (norm - glm::vec2(rect.x, rect.y)) / wh;
}

glm::vec2 CameraMath::ViewportToScreen(glm::vec2 vp, glm::vec2 size, glm::vec4 rect) {
    glm::vec2 norm = glm::vec2(rect.x, rect.y) + vp * glm::vec2(rect.z, rect.w);
    return {norm.x * size.x, (1.0f - norm.y) * size.y};
}

} // namespace platform
