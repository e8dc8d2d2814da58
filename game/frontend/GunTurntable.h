#pragma once
// The weapon shop's 3D view: turns the gun models' stand, and keeps the view's camera drawing
// exactly inside a rectangle of the shop screen (so the view follows the layout at every screen
// size) and only while that rectangle is shown.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

class GunTurntable : public platform::Component {
    BL_COMPONENT(GunTurntable)
public:
    platform::Ref<platform::Object> stand; // parent of the gun models; turned about Y
    platform::Ref<platform::Camera> viewCamera;
    platform::Ref<platform::ui::RectTransform> viewRect;
    float degreesPerSecond = 30.0f;

    void OnLateUpdate() override;

    // Shows the shop's gun on display (its model, panel and name), as a thumbnail would; the
    // shop's screen opens with it after the home screen hid every model.
    void ShowActiveGun();

    // The camera rectangle (fractions of the screen, y from the bottom) of a screen rectangle in
    // pixels (y from the top).
    static glm::vec4 ViewportOf(float x, float y, float width, float height, glm::vec2 screen);

private:
    float yaw_ = 0.0f;
};
