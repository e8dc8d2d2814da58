#pragma once
// The other half of `fill`: grows its image while `fill::run` is false; enabling it leaves the
// flag alone.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

class fill1 : public platform::Component {
    BL_COMPONENT(fill1)
public:
    platform::Ref<platform::ui::Image> my1;
    float Speed = 0.01f; // fill per second

    void OnEnable() override;
    void OnUpdate() override;
};
