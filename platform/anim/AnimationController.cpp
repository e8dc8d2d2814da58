/*
 * Advances the state machine once per step, has the object's pose drivers pose from it, and then
 * gathers and applies inverse-kinematics goals. Step holds the whole sequence, and OnLateUpdate
 * only chooses which delta time to feed it. The weight setters and Step share goalsWeighted_,
 * which decides whether the goals need resetting and whether drivers are called to apply them.
 */
#include "platform/anim/AnimationController.h"

#include <algorithm>

#include "platform/anim/PoseDriver.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

namespace platform {

BL_DEFINE_COMPONENT(AnimationController, Component)
void AnimationController::Describe(Describer<AnimationController>& d) {
    d.Field("speed", &AnimationController::speed);
    d.Field("ikPass", &AnimationController::ikPass);
    d.Field("ignoreTimeScale", &AnimationController::ignoreTimeScale);
    d.Op("SetTrigger", &AnimationController::SetTrigger);
    d.Op("ResetTrigger", &AnimationController::ResetTrigger);
    d.Op("SetInteger", &AnimationController::SetInteger);
    d.Op("Play", &AnimationController::Play);
}

BL_DEFINE_COMPONENT(PoseDriver, Component)
void PoseDriver::Describe(Describer<PoseDriver>&) {}

// The flag is only raised here. Setting a weight back to 0 does not lower it; the reset in Step
// does.
void AnimationController::SetIKPositionWeight(IKGoal goal, float weight) {
    Goal(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
    goalsWeighted_ = goalsWeighted_ || Goal(goal).positionWeight > 0.0f;
}

void AnimationController::SetIKRotationWeight(IKGoal goal, float weight) {
    Goal(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
    goalsWeighted_ = goalsWeighted_ || Goal(goal).rotationWeight > 0.0f;
}

void AnimationController::SetLookAtWeight(float weight) {
    lookAt_.positionWeight = std::clamp(weight, 0.0f, 1.0f);
    // Shares the flag with the limb goals, so a look-at weight alone is enough to have ApplyIK
    // called.
    goalsWeighted_ = goalsWeighted_ || lookAt_.positionWeight > 0.0f;
}

void AnimationController::Step(float dt) {
    stepDelta_ = std::max(0.0f, dt);
    machine_.Update(stepDelta_ * std::max(0.0f, speed));
    ++steps_;
    // The component search, with its dynamic_cast for each one, runs only when the version
    // differs. A component can land in both lists.
    if (componentsVersion_ != object().componentsVersion()) {
        componentsVersion_ = object().componentsVersion();
        drivers_.clear();
        listeners_.clear();
        for (const auto& c : object().components()) {
            if (auto* d = dynamic_cast<PoseDriver*>(c.get())) drivers_.push_back(d);
            if (c->wantsIKPass()) listeners_.push_back(c.get());
        }
    }
    // By index, against the list as it is now: a step from inside the pass may have listed again.
    auto eachDriver = [&](auto&& f) {
        for (std::size_t i = 0; i < drivers_.size(); ++i)
            if (PoseDriver* d = drivers_[i]; !d->isDestroying() && d->isActiveAndEnabled()) f(*d);
    };
    // Posing comes before the weights are cleared, so drivers still see the look-at goal set in
    // the previous pass.
    eachDriver([&](PoseDriver& d) { d.Pose(*this); });
    if (!ikPass) return;
    if (goalsWeighted_) {
        // Only weights are cleared; positions and rotations keep their last values.
        for (IKTarget& g : goals_) g.positionWeight = g.rotationWeight = 0.0f;
        lookAt_.positionWeight = 0.0f;
        goalsWeighted_ = false;
    }
    bool optedOut = false;
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        Component* c = listeners_[i];
        if (c->isDestroying() || !c->isActiveAndEnabled()) continue;
        c->OnIKPass(0);
        optedOut = optedOut || !c->wantsIKPass();
    }
    // Removal waits until the loop has ended, because erasing inside it would shift the indices
    // and skip a listener.
    if (optedOut) std::erase_if(listeners_, [](Component* c) { return !c->wantsIKPass(); });
    if (goalsWeighted_) eachDriver([&](PoseDriver& d) { d.ApplyIK(*this); });
}

void AnimationController::OnLateUpdate() {
    Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace platform
