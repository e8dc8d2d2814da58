#pragma once
#include <memory>

#include "platform/render/Skybox.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The showcase's UI panel logic: the slider sets the badge's fill amount and its label, the
// button switches the sky (through its click binding to SwitchSky).
class ShowcasePanel : public platform::Component {
    BL_COMPONENT(ShowcasePanel)
public:
    platform::Ref<platform::ui::Slider> slider;
    platform::Ref<platform::ui::Image> badge;
    platform::Ref<platform::ui::Text> fillLabel;
    platform::Ref<platform::ui::Text> buttonLabel;
    int skyIndex = 0; // 0 day, 1 dusk
    std::shared_ptr<platform::Skybox> daySky, duskSky;

    void SwitchSky();
    void OnUpdate() override;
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
