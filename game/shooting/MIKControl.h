#pragma once
// Pins a character model's left hand to a target (the fore-grip of the weapon it holds) through the
// inverse-kinematics pass of the model's animation controller.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class AnimationController;
}

class MIKControl : public platform::Component {
    BL_COMPONENT(MIKControl)
public:
    platform::Ref<platform::Object> ikTarget;

    void OnStart() override;
    void OnIKPass(int layer) override;

private:
    platform::Ref<platform::AnimationController> anim;
    bool isReady = false;
};
