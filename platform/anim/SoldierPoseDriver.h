#pragma once

#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/PoseDriver.h"
#include "platform/anim/SoldierPose.h"
#include "platform/scene/Ref.h"

namespace platform {

class Object;

// Procedural animation of the soldier model: idle, walk, run, attack and death poses chosen by
// the controller's state ("AnimState", "Attack", "Death"; see SoldierStates), crossfaded, and
// applied to the named parts below this object (SoldierPose::PartName). Missing parts are
// skipped. The left-hand IK goal bends the left elbow and swings the arm so the hand reaches
// the goal (or points at it when out of reach), and turns the hand to the goal's rotation.
class SoldierPoseDriver : public PoseDriver {
    BL_COMPONENT(SoldierPoseDriver)
public:
    SoldierPoseDriver() = default;
    SoldierPoseDriver(const SoldierPoseDriver& other);  // a copy finds its own parts

    // Gives the controller on this object the soldier's states if it has none yet.
    void OnCreate() override;
    void Pose(const AnimationController& controller) override;
    void ApplyIK(const AnimationController& controller) override;

    // The part object, after the first pose; nullptr when the model has none.
    Object* Part(SoldierPart part) const;

private:
    struct Bound {
        Ref<Object> object;
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restPosition{0.0f};
    };
    void Bind();

    // The parts found when bound, in part order (a part missing then stays missing): read every
    // frame, so kept ahead of the bindings themselves.
    bool bound_ = false;
    int presentCount_ = 0;
    std::array<int, SoldierPose::partCount> present_{};
    std::array<Bound, SoldierPose::partCount> parts_{};
};

}  // namespace platform
