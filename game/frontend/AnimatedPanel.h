#pragma once
// Shows a panel while an animation controller is in a given state: the menu's reset confirmation
// follows the controller that the triggers "Reset" and "ResetBack" move between its states.
#include "platform/anim/AnimationController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

class AnimatedPanel : public platform::Component {
    BL_COMPONENT(AnimatedPanel)
public:
    platform::Ref<platform::AnimationController> controller;
    platform::Ref<platform::Object> panel;
    std::string shownState = "Shown";

    void OnLateUpdate() override;

    // The two states and the trigger transitions between them, on the controller's machine.
    static void AddResetStates(platform::AnimationController& controller);
};
