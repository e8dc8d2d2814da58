/*
 * Computes the camera head's rotation from the state and time of its animation machine, which
 * AddStates fills with a sweep state, a destroyed state and the transition between them. Each pose
 * is built from the mounting rotation stored at creation.
 */
#include "game/hazards/CameraSweep.h"

#include "game/hazards/CCTVCamera.h"
#include "platform/anim/AnimationController.h"
#include "platform/scene/Describe.h"

#include <cmath>

BL_DEFINE_COMPONENT(CameraSweep, platform::PoseDriver)

void CameraSweep::Describe(platform::Describer<CameraSweep>& d) {
    d.Field("sweepAngle", &CameraSweep::sweepAngle);
    d.Field("sweepSeconds", &CameraSweep::sweepSeconds);
    d.Field("droopAngle", &CameraSweep::droopAngle);
}

void CameraSweep::AddStates(platform::AnimStateMachine& machine, float sweepSeconds) {
    machine.AddState({kSweepState, sweepSeconds, true, 1.0f});
    machine.AddState({kDestroyedState, 0.6f, false, 1.0f});
    platform::AnimStateMachine::Transition destroy;
    // The trigger works from whatever state the machine is in, and the zero duration below makes
    // the change immediate.
    destroy.from = std::string(platform::AnimStateMachine::anyState);
    destroy.to = kDestroyedState;
    destroy.conditions = {{CCTVCamera::kDestroyTrigger, platform::AnimStateMachine::Test::Trigger, 0}};
    destroy.duration = 0.0f;
    machine.AddTransition(destroy);
}

// Kept apart from the current rotation, so that poses do not add up from frame to frame.
void CameraSweep::OnCreate() { mounting = transform().localRotation(); }

void CameraSweep::Pose(const platform::AnimationController& controller) {
    const platform::AnimStateMachine& m = controller.machine();
    if (m.IsInState(kDestroyedState)) {
        // Falls over in the state's first cycle, then hangs.
        const float t = std::fmin(m.NormalizedTime(), 1.0f);
        // Fast at first, then slowing: at t = 0.5 this is 0.75, so a 55 degree droop has already
        // reached 41.25.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        transform().SetLocalRotation(mounting * glm::angleAxis(glm::radians(droopAngle * eased), glm::vec3(1, 0, 0)));
        return;
    }
    // The factor is a full turn in radians: phase 0.25 gives +40 degrees, 0.5 gives 0 and 0.75
    // gives -40.
    const float yaw = sweepAngle * std::sin(m.Phase() * 6.2831853f);
    // Turned about the upright of the mount, so a camera tilted down sweeps level.
    transform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * mounting);
}
