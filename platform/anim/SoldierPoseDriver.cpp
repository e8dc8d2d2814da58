/*
 * Applies the procedural soldier poses to the named parts of a model and bends its left arm toward
 * an IK goal. The first Pose binds the parts and records their rest transforms; each Pose then
 * evaluates the controller's state, blends it with the previous one during a transition and writes
 * the result relative to rest. ApplyIK works on top of that pose, so it has to run after Pose in
 * the same frame.
 */
#include "platform/anim/SoldierPoseDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/anim/AnimationController.h"
#include "platform/anim/SoldierStates.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(SoldierPoseDriver, PoseDriver)
void SoldierPoseDriver::Describe(Describer<SoldierPoseDriver>&) {}

namespace {

// Searches depth first and returns the first match, so with duplicate names the earlier branch
// wins. The root itself is not tested.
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
    // For nearly parallel directions the cross product is almost zero and could not be normalized.
    if (d > 0.99999f) return {1.0f, 0.0f, 0.0f, 0.0f};
    // Opposite directions have no unique axis, so any one perpendicular to a will do; the y axis
    // steps in when a lies along x.
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

}  // namespace

// Copies the base alone: the other driver's bindings refer to the parts of its own model, and a
// copy has to find those of its own.
SoldierPoseDriver::SoldierPoseDriver(const SoldierPoseDriver& other) : PoseDriver(other) {}

void SoldierPoseDriver::OnCreate() {
    // A machine that already has states keeps them.
    if (auto* controller = GetComponent<AnimationController>())
        if (!controller->machine().HasStates()) SoldierStates::AddTo(controller->machine());
}

void SoldierPoseDriver::Bind() {
    // Set even if nothing is found, so a model without parts is not searched again each frame.
    bound_ = true;
    presentCount_ = 0;
    for (int i = 0; i < SoldierPose::partCount; ++i) {
        Object* o = FindDescendant(object(), SoldierPose::PartName(static_cast<SoldierPart>(i)));
        // The current local transform is taken as the rest pose, so this must happen before Pose
        // first writes to the part.
        parts_[i] = o ? Bound{Ref<Object>(o), o->transform().localRotation(), o->transform().localPosition()} : Bound{};
        if (o) present_[presentCount_++] = i;
    }
}

Object* SoldierPoseDriver::Part(SoldierPart part) const {
    // A part is looked at only if it was found: the bindings of a bare model stay untouched.
    for (int k = 0; k < presentCount_; ++k)
        if (present_[k] == static_cast<int>(part)) return parts_[static_cast<int>(part)].object.get();
    return nullptr;
}

void SoldierPoseDriver::Pose(const AnimationController& controller) {
    if (!bound_) Bind();
    if (presentCount_ == 0) return;  // a model without parts has nothing to pose
    const AnimStateMachine& m = controller.machine();
    SoldierPose pose = SoldierPose::Evaluate(m.CurrentState(), m.Phase());
    float w = m.BlendWeight();
    // Below weight 1 a transition is under way, and the previous state's pose is mixed in.
    if (w < 1.0f)
        pose = SoldierPose::Blend(SoldierPose::Evaluate(m.PreviousState(), m.PreviousPhase()), pose, w);
    for (int k = 0; k < presentCount_; ++k) {
        const int i = present_[k];
        Object* o = parts_[i].object.get();
        if (!o) continue;
        // Built from the rest rotation and not from the current one, so nothing accumulates and
        // last frame's IK bend is wiped out.
        o->transform().SetLocalRotation(parts_[i].restRotation * Transform::EulerToQuat(pose.euler[i]));
        if (static_cast<SoldierPart>(i) == SoldierPart::Hips)
            o->transform().SetLocalPosition(parts_[i].restPosition + pose.hipsOffset);
    }
}

void SoldierPoseDriver::ApplyIK(const AnimationController& controller) {
    Object* shoulder = Part(SoldierPart::LArmCollarbone);
    Object* elbow = Part(SoldierPart::LArmForearm);
    Object* hand = Part(SoldierPart::LHand);
    float pw = controller.GetIKPositionWeight(IKGoal::LeftHand);
    float rw = controller.GetIKRotationWeight(IKGoal::LeftHand);
    // Without a hand the forearm's origin is brought toward the goal, by the shoulder turn alone.
    Object* effector = hand ? hand : elbow;
    if (shoulder && effector && pw > 0.0f) {
        glm::vec3 s = shoulder->transform().position();
        glm::vec3 start = effector->transform().position();
        // The weight moves the goal along the line from the animated position: 0.5 aims halfway.
        glm::vec3 goal = start + (controller.GetIKPosition(IKGoal::LeftHand) - start) * pw;
        if (hand && elbow) {
            // Two bones: bend the elbow until the hand is as far from the shoulder as the goal
            // (law of cosines), then swing the arm from the shoulder onto the goal.
            glm::vec3 e = elbow->transform().position();
            float upper = glm::length(e - s), lower = glm::length(start - e);
            if (upper > 1e-5f && lower > 1e-5f) {
                // Limits the distance to what the two bones can span, just short of fully straight
                // or folded. With bones of 0.3 and a goal at 0.45 the cosine is (0.09 + 0.09 -
                // 0.2025) / 0.18 = -0.125, an elbow angle of about 97 degrees.
                float reach = std::clamp(glm::length(goal - s), std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
                float want = std::acos(std::clamp((upper * upper + lower * lower - reach * reach) / (2 * upper * lower), -1.0f, 1.0f));
                glm::vec3 toShoulder = glm::normalize(s - e), toHand = glm::normalize(start - e);
                float now = std::acos(std::clamp(glm::dot(toShoulder, toHand), -1.0f, 1.0f));
                // Turning about this axis by a positive angle brings the hand toward the shoulder,
                // so now - want closes the elbow when it is too open and opens it when too closed.
                glm::vec3 axis = glm::cross(toHand, toShoulder);
                // Bones in line give no bending plane; this axis makes the hand swing toward the
                // model's forward, and the next line covers an arm that already points along it.
                if (glm::length(axis) < 1e-4f) axis = glm::cross(-toShoulder, transform().forward());  // straight arm
                if (glm::length(axis) < 1e-4f) axis = transform().right();
                glm::quat bend = glm::angleAxis(now - want, glm::normalize(axis));
                elbow->transform().SetRotation(bend * elbow->transform().rotation());
            }
        }
        // Read again because the elbow bend has moved the hand; start is out of date here.
        glm::vec3 toEffector = effector->transform().position() - s;
        glm::vec3 toGoal = goal - s;
        if (glm::length(toEffector) > 1e-5f && glm::length(toGoal) > 1e-5f)
            shoulder->transform().SetRotation(RotationBetween(glm::normalize(toEffector), glm::normalize(toGoal)) *
                                              shoulder->transform().rotation());
    }
    // Comes last, since turning the shoulder and elbow also turns the hand. It has its own weight
    // and works even when the position weight is 0.
    if (hand && rw > 0.0f)
        hand->transform().SetRotation(
            glm::slerp(hand->transform().rotation(), controller.GetIKRotation(IKGoal::LeftHand), rw));
}

}  // namespace platform
