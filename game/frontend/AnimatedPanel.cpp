/*
 * Copies an animation controller's state onto a panel's active flag each frame, and can build the
 * two-state machine that drives it.
 */
#include "game/frontend/AnimatedPanel.h"

#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(AnimatedPanel, platform::Component)

void AnimatedPanel::Describe(platform::Describer<AnimatedPanel>& d) {
    d.Field("controller", &AnimatedPanel::controller);
    d.Field("panel", &AnimatedPanel::panel);
    d.Field("shownState", &AnimatedPanel::shownState);
}

void AnimatedPanel::OnLateUpdate() {
    if (!controller || !panel) return;
    const bool shown = controller->IsInState(shownState);
    // Only a change is written, so SetActive is not called again on every frame.
    if (panel->activeSelf() != shown) panel->SetActive(shown);
}

void AnimatedPanel::AddResetStates(platform::AnimationController& controller) {
    using M = platform::AnimStateMachine;
    M& m = controller.machine();
    m.AddState({"Hidden", 0.2f, false, 1.0f});
    m.AddState({"Shown", 0.2f, false, 1.0f});
    // Each trigger acts from one state only: "Reset" leads out of "Hidden", "ResetBack" out of
    // "Shown".
    m.AddTransition({"Hidden", "Shown", {{"Reset", M::Test::Trigger, 0}}, -1.0f, 0.0f, false});
    m.AddTransition({"Shown", "Hidden", {{"ResetBack", M::Test::Trigger, 0}}, -1.0f, 0.0f, false});
}
