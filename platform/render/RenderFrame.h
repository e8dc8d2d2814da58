#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class Painter2D;

// One mesh to draw this frame. Pointers only need to live until Render returns.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1};
    int layer = 0;                 // 0..31, tested against a camera's culling mask
    bool castShadows = true;
    bool receiveShadows = true;
    int drawOrder = 0;             // opaque items draw by this first (lower first), then near to far
};

// One mesh drawn at many world placements in one instanced call. `models` only needs to live until
// Render returns; the bounds enclose every instance (used for culling).
struct InstancedItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const std::vector<glm::mat4>* models = nullptr;
    glm::vec3 boundsMin{0}, boundsMax{0};
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

// One camera's view. The view matrix maps world to eye space looking down -Z (OpenGL convention);
// a mirroring view (negative determinant) is allowed and flips face culling.
struct CameraPass {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 position{0};
    glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the target, y from the bottom
    CameraClear clear = CameraClear::Skybox;
    Color background{0.19f, 0.30f, 0.47f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    glm::vec3 fillLight{0.0f};       // light from the camera on lit surfaces facing it
    float farClip = 1000.0f;
};

// Everything a renderer needs for one frame; cameras are drawn in order (later ones on top).
struct RenderFrame {
    std::vector<CameraPass> cameras;
    std::vector<DrawItem> items;
    std::vector<InstancedItem> instanced; // opaque only: transparent instances are not sorted
    RenderSettings settings;
    const Painter2D* overlay = nullptr; // 2D layer drawn over all cameras
};

} // namespace platform
