/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and uses
 * them to map points between world, viewport and screen pixels. Enabling adds a camera to one
 * shared list and disabling removes it; main() and AllEnabled() read that list, so neither sees a
 * disabled camera. The matrices are rebuilt on each call from the current transform and Screen
 * size, with nothing cached. CameraMath does the arithmetic, and ToPass() copies the results into
 * plain values for drawing.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/window/Screen.h"

namespace platform {

BL_DEFINE_COMPONENT(Camera, Component)

void Camera::Describe(Describer<Camera>& d) {
    d.Field("fieldOfView", &Camera::fieldOfView);
    d.Field("nearClipPlane", &Camera::nearClipPlane);
    d.Field("farClipPlane", &Camera::farClipPlane);
    d.Field("rect", &Camera::rect);
    d.Field("depth", &Camera::depth);
    d.Field("clearFlags", &Camera::clearFlags);
    d.Field("backgroundColor", &Camera::backgroundColor);
    d.Field("fillLight", &Camera::fillLight);
    d.Field("cullingMask", &Camera::cullingMask);
}

namespace {
std::vector<Camera*>& Registry() {
    // Allocated once and never deleted, so a camera disabled while statics are being destroyed
    // still finds a valid list.
    static auto* list = new std::vector<Camera*>();
    return *list;
}
} // namespace

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
    // The list is in enabling order, so of two tagged cameras the one enabled earlier wins,
    // whatever their depth.
    for (Camera* c : Registry())
        if (c->object().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled() {
    // Sorts a copy, because the shared list must keep the enabling order that main() relies on.
    std::vector<Camera*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::aspect() const {
    glm::vec2 s = Screen::size() * glm::vec2(rect.z, rect.w);
    // A quarter-size rectangle on 1280x720 gives 320 / 180 = 1.78; zero height gives 1 instead of
    // a division by zero.
    return s.y > 0 ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so no scale factor enters the view.
    glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // Our forward is +Z; eye space looks down -Z, so the view mirrors Z (the renderer flips culling).
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return CameraMath::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    return CameraMath::WorldToViewport(ViewMatrix(), ProjectionMatrix(), world);
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    return CameraMath::ViewportToWorld(ViewMatrix(), ProjectionMatrix(), viewport);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    return CameraMath::ViewportPointToRay(ViewMatrix(), ProjectionMatrix(), viewport);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    glm::vec2 s = CameraMath::ViewportToScreen(glm::vec2(v), Screen::size(), rect);
    return {s, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    glm::vec2 v = CameraMath::ScreenToViewport(glm::vec2(screen), Screen::size(), rect);
    return ViewportToWorldPoint({v, screen.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(CameraMath::ScreenToViewport(screen, Screen::size(), rect));
}

CameraPass Camera::ToPass() const {
    CameraPass p;
    p.view = ViewMatrix();
    p.projection = ProjectionMatrix();
    p.position = transform().position();
    p.viewport = rect;
    p.clear = clearFlags;
    p.fillLight = fillLight;
    p.background = Color(backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
    // The default -1 becomes 0xFFFFFFFF, which has the bits of all 32 layers set.
    p.cullingMask = static_cast<std::uint32_t>(cullingMask);
    p.farClip = farClipPlane;
    return p;
}

} // namespace platform
