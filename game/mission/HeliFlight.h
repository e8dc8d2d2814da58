#pragma once
// The helicopter's departure as a pose of its animation controller: over the controller's current
// state (normalised time 0..1) the helicopter lifts straight up from where it stood, then noses down
// and speeds away along `departure`, gaining height. Nothing moves while the controller is disabled,
// so the helicopter waits on its pad until the flight starts.
#include "platform/anim/PoseDriver.h"

#include <glm/vec3.hpp>

class HeliFlight : public platform::PoseDriver {
    BL_COMPONENT(HeliFlight)
public:
    float liftHeight = 12.0f;                        // world units climbed straight up
    float liftShare = 0.35f;                         // part of the flight spent lifting, 0..1
    glm::vec3 departure{-60.0f, 30.0f, 160.0f};      // world offset flown after the lift
    float noseDownDegrees = 14.0f;                   // pitch while flying away

    void Pose(const platform::AnimationController& controller) override;

    // Offset from the start after normalised time `t` (clamped to 0..1).
    glm::vec3 OffsetAt(float t) const;

private:
    bool started = false;
    glm::vec3 origin{0.0f};
    float originYaw = 0.0f;
};
