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
// skipped.
//
// Holding the rifle: the right hand holds the rifle's "Grip" (a child of "Rifle") in every pose.
// With a look-at goal the upper body takes the shouldered hold by the goal's weight and the chest
// turns until the rifle's bore (its +Z axis through its origin) runs through the goal; the float
// "Crouch" (0..1) kneels, "Recoil" (0..1) kicks the rifle back and up off that line. The left-hand
// IK goal bends the left elbow and swings the arm so the hand reaches the goal (the elbow bends
// out and down; out of reach, the arm points at it), and turns the hand to the goal's rotation.
class SoldierPoseDriver : public PoseDriver {
    BL_COMPONENT(SoldierPoseDriver)
public:
    static constexpr float maxAimTurn = 75.0f; // degrees the chest turns from its pose to aim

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
    void AimAt(glm::vec3 goal, float weight);
    // Two bones: the elbow bends toward `side` (-1 left, 1 right) so the hand lands on `goal`.
    void Reach(SoldierPart shoulder, SoldierPart elbow, SoldierPart hand, glm::vec3 goal, float side);

    // The parts found when bound, in part order (a part missing then stays missing): read every
    // frame, so kept ahead of the bindings themselves.
    bool bound_ = false;
    int presentCount_ = 0;
    std::array<int, SoldierPose::partCount> present_{};
    std::array<Bound, SoldierPose::partCount> parts_{};
    Ref<Object> grip_; // the rifle's grip, for the right hand
};

}  // namespace platform
