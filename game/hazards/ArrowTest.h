#pragma once
// An on-screen arrow pointing at an objective outside the view. It sits just beyond the main
// camera's near plane (the arrow object is a child of that camera), on an ellipse a little inside
// the screen edges, turned towards the target, and is scaled to the size of a HUD mark whatever
// the near plane. A target behind the camera leaves the arrow where it was; a target on screen
// hides it. With several objectives only the arrow to the nearest active target shows.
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
    // Viewport fraction between the screen edge and the ellipse the arrow's tip runs on.
    static constexpr float kEdgeInset = 0.07f;
    // Length of the arrow model in its own units, and its wanted length as a fraction of the
    // screen height.
    static constexpr float kModelLength = 0.029f;
    static constexpr float kScreenLength = 0.075f;

    platform::Ref<platform::Object> goTarget;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // The arrow that shows now among the enabled ones: the one whose target is active and nearest
    // to `from`; null when none is.
    static const ArrowTest* Leading(glm::vec3 from);

private:
    void Show(bool shown, float distance);

    platform::Ref<platform::ui::Image> renderer;
    bool inert_ = false;
};
