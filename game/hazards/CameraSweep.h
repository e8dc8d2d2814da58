#pragma once
// The sweep of a security camera's head, posed from its animation controller: in the state
// "Sweep" the head turns left and right about its mounting yaw; in "Destroyed" it droops and
// hangs still. A switched-off controller (the camera holding still on the player) holds the pose.
#include "platform/anim/PoseDriver.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {
class AnimStateMachine;
}

class CameraSweep : public platform::PoseDriver {
    BL_COMPONENT(CameraSweep)
public:
    static constexpr const char* kSweepState = "Sweep";
    static constexpr const char* kDestroyedState = "Destroyed";

    float sweepAngle = 40.0f;     // degrees either side of the mounting yaw
    float sweepSeconds = 8.0f;    // one full left-right-left cycle
    float droopAngle = 55.0f;     // degrees the wreck hangs down

    // The states and the "Destroy" trigger of a camera's controller.
    static void AddStates(platform::AnimStateMachine& machine, float sweepSeconds);

    void OnCreate() override;
    void Pose(const platform::AnimationController& controller) override;

private:
    glm::quat mounting{1.0f, 0.0f, 0.0f, 0.0f};
};
