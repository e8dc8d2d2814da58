#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/CameraMath.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace platform {

// A perspective view from its object along the object's forward (+Z) axis, +X right and +Y up on
// screen. Switched-off cameras draw nothing; with no camera drawing, the screen is black under the UI.
class Camera : public Component {
    BL_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;     // vertical, degrees, 1..179
    float nearClipPlane = 0.3f;    // world units, > 0
    float farClipPlane = 1000.0f;  // world units, > near
    glm::vec4 rect{0, 0, 1, 1};    // x, y, width, height as fractions of the screen, y from the bottom
    float depth = 0;               // draw order: higher depth draws later (on top)
    CameraClear clearFlags = CameraClear::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int cullingMask = -1;          // bit per layer
    // A light from the camera itself (colour times intensity; black: none) on what this camera draws,
    // so models held close to the eye read in the player's own shade.
    glm::vec3 fillLight{0.0f};

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (ties in enabling order).
    static std::vector<Camera*> AllEnabled();

    float aspect() const; // of its rectangle on the current Screen
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Viewport: x, y 0..1 over the camera's rectangle from the bottom-left, z world units in front.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    // Screen: pixels from the top-left of the Screen (pointer coordinates), z as above.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

    CameraPass ToPass() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
