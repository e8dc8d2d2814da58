/*
 * Once started, rewrites the left hand's weights, position and rotation on each IK pass, so the
 * hand follows a moving target. OnStart must find the animation controller on the same object;
 * without it, or without ikTarget, a pass writes nothing.
 */
#include "game/shooting/MIKControl.h"

#include "platform/anim/AnimationController.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(MIKControl, platform::Component)

void MIKControl::Describe(platform::Describer<MIKControl>& d) {
    d.Field("anim", &MIKControl::anim);
    d.Field("ikTarget", &MIKControl::ikTarget);
    d.Field("isReady", &MIKControl::isReady);
}

void MIKControl::OnStart() {
    anim = GetComponent<platform::AnimationController>();
    isReady = true;
}

// The layer number is ignored, so passes for different layers do the same work.
void MIKControl::OnIKPass(int) {
    platform::AnimationController* controller = anim.get();
    platform::Object* target = ikTarget.get();
    if (!isReady || !controller || !target) return;
    controller->SetIKPositionWeight(platform::IKGoal::LeftHand, 1.0f);
    controller->SetIKRotationWeight(platform::IKGoal::LeftHand, 1.0f);
    controller->SetIKPosition(platform::IKGoal::LeftHand, target->transform().position());
    controller->SetIKRotation(platform::IKGoal::LeftHand, target->transform().rotation());
}
