#pragma once
// The visible cone of a security camera's field of view: pale while the camera watches, red while
// it counts down on the player, amber once it has raised the alarm. Sits on the cone mesh below
// the field-of-view object, so it goes when the camera is shot down.
#include "platform/scene/Component.h"

class CCTVFOV;

class ViewCone : public platform::Component {
    BL_COMPONENT(ViewCone)
public:
    platform::Ref<CCTVFOV> fieldOfView;
    float opacity = 0.16f;

    void OnUpdate() override;
    // 0 watching, 1 counting, 2 alarmed.
    int look() const { return look_; }

private:
    int look_ = -1;
};
