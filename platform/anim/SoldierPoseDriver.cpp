/*
 * Turns the controller's current state into transforms on the soldier's named parts. The first
 * Pose binds the parts and records their rest pose. Each Pose then rewrites them from that rest,
 * turns the chest to aim, kicks the rifle and last puts the right hand on the grip, which moves
 * with both chest and rifle. ApplyIK runs after the controller's IK pass and bends the left arm on
 * top of the result.
 */
#include "platform/anim/SoldierPoseDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/anim/AnimationController.h"
#include "platform/anim/internal/SoldierStates.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace platform {

BL_DEFINE_COMPONENT(SoldierPoseDriver, PoseDriver)
void SoldierPoseDriver::Describe(Describer<SoldierPoseDriver>&) {}

namespace {

// Searches depth first and leaves out root itself; with duplicate names the first one met wins.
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
    // Nearly parallel vectors have a cross product too short to normalize, so the identity is
    // returned.
    if (d > 0.99999f) return {1.0f, 0.0f, 0.0f, 0.0f};
    if (d < -0.99999f) {
        // Opposite vectors leave the axis open: one perpendicular to a will do. If a lies along x
        // the first cross product is zero, so y is tried.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

}  // namespace

// Copies just the base part, so the copy binds its own parts instead of posing the original's.
SoldierPoseDriver::SoldierPoseDriver(const SoldierPoseDriver& other) : PoseDriver(other) {}

void SoldierPoseDriver::OnCreate() {
    if (auto* controller = GetComponent<AnimationController>())
        if (!controller->machine().HasStates()) SoldierStates::AddTo(controller->machine());
}

void SoldierPoseDriver::Bind() {
    // Set even when no part is found, so a bare model is not searched again each frame.
    bound_ = true;
    presentCount_ = 0;
    for (int i = 0; i < SoldierPose::partCount; ++i) {
        Object* o = FindDescendant(object(), SoldierPose::PartName(static_cast<SoldierPart>(i)));
        // Takes the current local transform as rest, so this must run before the first pose is
        // written.
        parts_[i] = o ? Bound{Ref<Object>(o), o->transform().localRotation(), o->transform().localPosition()} : Bound{};
        if (o) present_[presentCount_++] = i;
    }
    Object* rifle = Part(SoldierPart::Rifle);
    grip_ = rifle ? rifle->FindChild("Grip") : nullptr;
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
    if (w < 1.0f)
        pose = SoldierPose::Blend(SoldierPose::Evaluate(m.PreviousState(), m.PreviousPhase()), pose, w);
    const float aim = controller.GetLookAtWeight();
    // Aiming changes the upper body and kneeling the legs and hips, so both can hold at once. A
    // Crouch of 0.5 brings the hips halfway to -0.44.
    pose = SoldierPose::Kneeling(SoldierPose::Aimed(pose, aim), m.GetFloat("Crouch"));
    for (int k = 0; k < presentCount_; ++k) {
        const int i = present_[k];
        Object* o = parts_[i].object.get();
        if (!o) continue;
        // Built from rest rather than from the current rotation; otherwise the angles would add up
        // frame after frame and the last frame's aim and IK would stay in.
        o->transform().SetLocalRotation(parts_[i].restRotation * Transform::EulerToQuat(pose.euler[i]));
        if (static_cast<SoldierPart>(i) == SoldierPart::Hips)
            o->transform().SetLocalPosition(parts_[i].restPosition + pose.hipsOffset);
        else if (static_cast<SoldierPart>(i) == SoldierPart::Rifle)
            o->transform().SetLocalPosition(parts_[i].restPosition + pose.rifleOffset);
    }
    if (aim > 0.0f) AimAt(controller.GetLookAtPosition(), aim);
    Object* rifle = Part(SoldierPart::Rifle);
    if (const float kick = std::clamp(m.GetFloat("Recoil"), 0.0f, 1.0f); rifle && kick > 0.0f) {
        // Back along the bore into the shoulder, muzzle up.
        Transform& t = rifle->transform();
        // Moved before it is turned, so the slide follows the unkicked bore. A kick of 0.5 gives
        // 0.02 back and 3.5 degrees up.
        t.SetLocalPosition(t.localPosition() + t.localRotation() * glm::vec3(0.0f, 0.01f, -0.04f) * kick);
        t.SetLocalRotation(t.localRotation() * Transform::EulerToQuat({-7.0f * kick, 0.0f, 0.0f}));
    }
    if (Object* grip = grip_.get())
        Reach(SoldierPart::RArmCollarbone, SoldierPart::RArmForearm, SoldierPart::RHand, grip->transform().position(),
              1.0f);
}

void SoldierPoseDriver::AimAt(glm::vec3 goal, float weight) {
    Object* spine = Part(SoldierPart::Spine3);
    Object* rifle = Part(SoldierPart::Rifle);
    if (!spine || !rifle) return;
    Transform& chest = spine->transform();
    const glm::quat posed = chest.rotation();
    // Turning the chest also moves the rifle off the line it was pointed along: a few passes
    // settle it (each leaves a fraction of the error the last one did).
    for (int pass = 0; pass < 3; ++pass) {
        const glm::vec3 to = goal - rifle->transform().position();
        // The dot is a squared length: 0.09 stands for 0.3 units.
        if (glm::dot(to, to) < 0.09f) return; // nearer than the rifle is long: nothing to aim at
        chest.SetRotation(RotationBetween(rifle->transform().forward(), glm::normalize(to)) * chest.rotation());
    }
    const glm::quat aimed = chest.rotation();
    float turn = glm::degrees(2.0f * std::acos(std::clamp(std::abs(glm::dot(posed, aimed)), 0.0f, 1.0f)));
    float share = std::clamp(weight, 0.0f, 1.0f);
    // Keeps the turn within maxAimTurn: at weight 0.5, a needed turn of twice the limit gives a
    // share of 0.25, which is half the limit.
    if (turn > maxAimTurn) share *= maxAimTurn / turn;
    if (share < 1.0f) chest.SetRotation(glm::slerp(posed, aimed, share));
}

void SoldierPoseDriver::Reach(SoldierPart shoulderPart, SoldierPart elbowPart, SoldierPart handPart, glm::vec3 goal,
                              float side) {
    Object* shoulder = Part(shoulderPart);
    Object* elbow = Part(elbowPart);
    Object* hand = Part(handPart);
    if (!shoulder || !elbow) return;
    // Without a hand the elbow itself is brought toward the goal, by turning the shoulder alone.
    Object* effector = hand ? hand : elbow;
    const glm::vec3 s = shoulder->transform().position();
    glm::vec3 toGoal = goal - s;
    float d = glm::length(toGoal);
    if (d < 1e-4f) return;
    const glm::vec3 dir = toGoal / d;
    if (hand) {
        // Where the elbow must be for the hand to land on the goal: on the circle the two bones
        // allow (law of cosines), on the side of the bend hint: out to the own side, down, back.
        const glm::vec3 e = elbow->transform().position();
        const float upper = glm::length(e - s), lower = glm::length(hand->transform().position() - e);
        if (upper < 1e-5f || lower < 1e-5f) return;
        // Keeps the triangle possible. Two bones of 0.3 allow 0.0001 to 0.5999, so a farther goal
        // gives an almost straight arm toward it.
        d = std::clamp(d, std::abs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
        const float cosA = std::clamp((upper * upper + d * d - lower * lower) / (2.0f * upper * d), -1.0f, 1.0f);
        const glm::quat frame =
            Part(SoldierPart::Spine3) ? Part(SoldierPart::Spine3)->transform().rotation() : transform().rotation();
        glm::vec3 bend = frame * glm::normalize(glm::vec3(0.6f * side, -1.0f, -0.4f));
        // Removes the part of the hint that runs along the reach, leaving a direction at right
        // angles to it.
        bend -= dir * glm::dot(bend, dir);
        if (glm::length(bend) < 1e-4f) { // the hint lies along the reach: bend out to the side
            bend = frame * glm::vec3(side, 0.0f, 0.0f);
            bend -= dir * glm::dot(bend, dir);
        }
        if (glm::length(bend) < 1e-4f) return;
        bend = glm::normalize(bend);
        // With bones of 0.3 and a distance of 0.45, cosA is 0.75: the elbow goes 0.225 along the
        // reach and about 0.198 out toward the bend.
        const glm::vec3 elbowGoal = s + dir * (upper * cosA) + bend * (upper * std::sqrt(1.0f - cosA * cosA));
        shoulder->transform().SetRotation(RotationBetween(glm::normalize(e - s), glm::normalize(elbowGoal - s)) *
                                          shoulder->transform().rotation());
        // Read again, because turning the shoulder has carried the elbow and hand along.
        const glm::vec3 e2 = elbow->transform().position();
        const glm::vec3 handNow = hand->transform().position() - e2, handGoal = s + dir * d - e2;
        if (glm::length(handNow) > 1e-5f && glm::length(handGoal) > 1e-5f)
            elbow->transform().SetRotation(RotationBetween(glm::normalize(handNow), glm::normalize(handGoal)) *
                                           elbow->transform().rotation());
        return;
    }
    const glm::vec3 toEffector = effector->transform().position() - s;
    if (glm::length(toEffector) > 1e-5f)
        shoulder->transform().SetRotation(RotationBetween(glm::normalize(toEffector), dir) *
                                          shoulder->transform().rotation());
}

void SoldierPoseDriver::ApplyIK(const AnimationController& controller) {
    const float pw = controller.GetIKPositionWeight(IKGoal::LeftHand);
    const float rw = controller.GetIKRotationWeight(IKGoal::LeftHand);
    Object* hand = Part(SoldierPart::LHand);
    if (pw > 0.0f) {
        Object* effector = hand ? hand : Part(SoldierPart::LArmForearm);
        if (effector) {
            const glm::vec3 start = effector->transform().position();
            // A partial weight moves the goal, not the joint angles: at 0.25 the hand reaches for
            // a point a quarter of the way from its posed place.
            Reach(SoldierPart::LArmCollarbone, SoldierPart::LArmForearm, SoldierPart::LHand,
                  start + (controller.GetIKPosition(IKGoal::LeftHand) - start) * pw, -1.0f);
        }
    }
    // Done after the reach, since turning the arm would carry the hand's rotation away.
    if (hand && rw > 0.0f)
        hand->transform().SetRotation(
            glm::slerp(hand->transform().rotation(), controller.GetIKRotation(IKGoal::LeftHand), rw));
}

}  // namespace platform
