#pragma once
#include <memory>

#include "platform/render/Painter2D.h"
#include "platform/render/Skybox.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

// The showcase's UI panel, drawn over the 3D view while its object is active. The button switches
// the sky, the slider sets the image's fill amount.
class ShowcasePanel : public platform::Component {
    BL_COMPONENT(ShowcasePanel)
public:
    float fillAmount = 0.5f;  // 0..1, the slider's value
    int skyIndex = 0;         // 0 day, 1 dusk
    std::shared_ptr<platform::Skybox> daySky, duskSky;
    std::shared_ptr<platform::Texture> badge;

    void SwitchSky();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    struct Layout {
        platform::Rect2D panel, title, body, image, fillLabel, sliderTrack, button;
        float scale;
    };
    static Layout ComputeLayout(glm::vec2 screen);

private:
    void Draw(platform::Painter2D& p) const;
    int overlayId = 0;
    bool dragging = false;
    bool buttonHeld = false;
};

// Moves and turns its object (the camera) from the movement and look axes.
class ShowcaseController : public platform::Component {
    BL_COMPONENT(ShowcaseController)
public:
    float speed = 3.0f;       // world units per second
    float sprintSpeed = 7.0f;
    float yaw = 0, pitch = 0; // degrees

    void OnStart() override;
    void OnUpdate() override;
};
