#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Skybox.h"

namespace platform {

enum class FogMode { Off, Linear, Exponential };

// Scene-wide lighting and atmosphere.
struct RenderSettings {
    // Directional light (the sun): direction the light travels, in world space.
    bool sunEnabled = true;
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f));
    Color sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.7f;   // 0 no darkening, 1 black shadows
    float shadowDistance = 40.0f;  // world units covered around the camera's focus

    // Ambient light: hemisphere blend from ground (normals down) to sky (normals up).
    Color ambientSky{0.45f, 0.50f, 0.58f};
    Color ambientGround{0.25f, 0.23f, 0.20f};
    float ambientIntensity = 1.0f;

    FogMode fogMode = FogMode::Off;
    Color fogColor{0.7f, 0.75f, 0.8f};
    float fogStart = 20.0f;        // linear, world units from the camera
    float fogEnd = 120.0f;
    float fogDensity = 0.01f;      // exponential, per world unit

    std::shared_ptr<Skybox> skybox; // none: cameras that clear to the sky use their background colour

    // The settings of the loaded scene: its builder sets them, game code may switch the skybox or
    // fog at run time; back to defaults when a scene is unloaded.
    static RenderSettings& Active();
    static void ResetActive();
};

} // namespace platform
