#pragma once

#include "platform/scene/Component.h"

namespace platform {

class AnimationController;

// Moves a model's parts from the state of the AnimationController on the same object. The
// controller calls both steps once per frame while it is enabled; a driver that is itself
// disabled is skipped.
class PoseDriver : public Component {
    BL_COMPONENT(PoseDriver)
public:
    // Sets the animated pose.
    virtual void Pose(const AnimationController& controller) {}
    // After the IK pass: bends the pose toward the controller's IK goals.
    virtual void ApplyIK(const AnimationController& controller) {}
};

}  // namespace platform
