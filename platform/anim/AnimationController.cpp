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

void AnimationController::SetIKPositionWeight(IKGoal goal, float weight) {
    Goal(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
    goalsWeighted_ = goalsWeighted_ || Goal(goal).positionWeight > 0.0f;
}

void AnimationController::SetIKRotationWeight(IKGoal goal, float weight) {
    Goal(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
    goalsWeighted_ = goalsWeighted_ || Goal(goal).rotationWeight > 0.0f;
}

void AnimationController::Step(float dt) {
    machine_.Update(std::max(0.0f, dt) * std::max(0.0f, speed));
    ++steps_;
    if (driversVersion_ != object().componentsVersion()) {
        driversVersion_ = object().componentsVersion();
        drivers_.clear();
        for (const auto& c : object().components())
            if (auto* d = dynamic_cast<PoseDriver*>(c.get())) drivers_.push_back(d);
    }
    // A driver added while posing waits for the next step.
    std::vector<PoseDriver*> drivers = std::move(driversScratch_);
    drivers.assign(drivers_.begin(), drivers_.end());
    for (PoseDriver* d : drivers)
        if (!d->isDestroying() && d->isActiveAndEnabled()) d->Pose(*this);
    if (ikPass) {
        if (goalsWeighted_) {
            for (IKTarget& g : goals_) g.positionWeight = g.rotationWeight = 0.0f;
            goalsWeighted_ = false;
        }
        // A component added during the pass waits for the next one.
        std::vector<Component*> listeners = std::move(listenersScratch_);
        listeners.clear();
        for (const auto& c : object().components()) listeners.push_back(c.get());
        for (Component* c : listeners)
            if (c->isActiveAndEnabled()) c->OnIKPass(0);
        if (goalsWeighted_)
            for (PoseDriver* d : drivers)
                if (!d->isDestroying() && d->isActiveAndEnabled()) d->ApplyIK(*this);
        listenersScratch_ = std::move(listeners);
    }
    driversScratch_ = std::move(drivers);
}

void AnimationController::OnLateUpdate() {
    Step(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace platform
