#pragma once
// An on-screen arrow pointing at an objective outside the view. It sits just beyond the main
// camera's near plane (the arrow object is a child of that camera), on the ellipse that touches
// the screen edges, turned towards the target. A target on screen or behind the camera leaves the
// arrow where it was.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform::ui {
class Image;
}

class ArrowTest : public platform::Component {
    BL_COMPONENT(ArrowTest)
public:
    static constexpr float kRadToDeg = 57.29578f;
    static constexpr float kBeyondNearPlane = 0.01f;

    platform::Ref<platform::Object> goTarget;

    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Ref<platform::ui::Image> renderer;
    bool inert_ = false;
};
