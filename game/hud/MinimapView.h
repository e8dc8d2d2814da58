#pragma once
// The HUD's minimap: a camera high above the player looking straight down, turned with the
// player's heading (forward is up), drawing exactly inside a HUD rectangle and only while that
// rectangle is shown.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

class MinimapView : public platform::Component {
    BL_COMPONENT(MinimapView)
public:
    platform::Ref<platform::Object> player;
    platform::Ref<platform::Camera> viewCamera;
    platform::Ref<platform::ui::RectTransform> viewRect;
    float height = 55.0f; // world units above the player

    void OnLateUpdate() override;
};
