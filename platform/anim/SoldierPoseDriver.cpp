#include "platform/anim/SoldierPoseDriver.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/anim/AnimationController.h"
#include "platform/anim/SoldierStates.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(SoldierPoseDriver, PoseDriver)
void SoldierPoseDriver::Describe(Describer<SoldierPoseDriver>&) {}

namespace {

Object* FindDescendant(Object& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Object* child = root.GetChild(i);
        if (child->name == name) return child;
        if (Object* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// The shortest rotation taking direction a onto direction b (both unit length).
glm::quat RotationBetween(glm::vec3 a, glm::vec3 b) {
    float d = glm::dot(a, b);
    if (d > 0.99999f) return {1.0f, 0.0f, 0.0f, 0.0f};
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

}  // namespace

SoldierPoseDriver::SoldierPoseDriver(const SoldierPoseDriver& other) : PoseDriver(other) {}

void SoldierPoseDriver::OnCreate() {
    if (auto* controller = GetComponent<AnimationController>())
        if (!controller->machine().HasStates()) SoldierStates::AddTo(controller->machine());
}

void SoldierPoseDriver::Bind() {
    bound_ = true;
    for (int i = 0; i < SoldierPose::partCount; ++i) {
        Object* o = FindDescendant(object(), SoldierPose::PartName(static_cast<SoldierPart>(i)));
        parts_[i] = o ? Bound{Ref<Object>(o), o->transform().localRotation(), o->transform().localPosition()} : Bound{};
    }
}

Object* SoldierPoseDriver::Part(SoldierPart part) const { return parts_[static_cast<int>(part)].object.get(); }

void SoldierPoseDriver::Pose(const AnimationController& controller) {
    if (!bound_) Bind();
    const AnimStateMachine& m = controller.machine();
    SoldierPose pose = SoldierPose::Evaluate(m.CurrentState(), m.Phase());
    float w = m.BlendWeight();
    if (w < 1.0f)
        pose = SoldierPose::Blend(SoldierPose::Evaluate(m.PreviousState(), m.PreviousPhase()), pose, w);
    for (int i = 0; i < SoldierPose::partCount; ++i) {
        Object* o = parts_[i].object.get();
        if (!o) continue;
        o->transform().SetLocalRotation(parts_[i].restRotation * Transform::EulerToQuat(pose.euler[i]));
        if (static_cast<SoldierPart>(i) == SoldierPart::Hips)
            o->transform().SetLocalPosition(parts_[i].restPosition + pose.hipsOffset);
    }
    last_ = pose;
}

void SoldierPoseDriver::ApplyIK(const AnimationController& controller) {
    Object* shoulder = Part(SoldierPart::LArmCollarbone);
    Object* hand = Part(SoldierPart::LHand);
    Object* effector = hand ? hand : Part(SoldierPart::LArmForearm);
    float pw = controller.GetIKPositionWeight(IKGoal::LeftHand);
    float rw = controller.GetIKRotationWeight(IKGoal::LeftHand);
    if (shoulder && effector && pw > 0.0f) {
        // Aim the whole arm from the shoulder so the hand lies on the line to the goal.
        glm::vec3 s = shoulder->transform().position();
        glm::vec3 toHand = effector->transform().position() - s;
        glm::vec3 toGoal = controller.GetIKPosition(IKGoal::LeftHand) - s;
        if (glm::length(toHand) > 1e-5f && glm::length(toGoal) > 1e-5f) {
            glm::quat turn = RotationBetween(glm::normalize(toHand), glm::normalize(toGoal));
            turn = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), turn, pw);
            shoulder->transform().SetRotation(turn * shoulder->transform().rotation());
        }
    }
    if (hand && rw > 0.0f)
        hand->transform().SetRotation(
            glm::slerp(hand->transform().rotation(), controller.GetIKRotation(IKGoal::LeftHand), rw));
}

}  // namespace platform
