#include "platform/anim/SoldierPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

using P = SoldierPart;
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// A stride: legs swing opposite each other, the knee bends while its leg swings back, the arms
// counter-swing. Amplitudes in degrees, bob in model units.
void Stride(SoldierPose& pose, float phase, float legSwing, float knee, float armSwing, float elbow, float bob) {
    float s = std::sin(twoPi * phase);
    pose[P::LLegUpper].x = -legSwing * s;
    pose[P::RLegUpper].x = legSwing * s;
    pose[P::LLegLower].x = knee * std::max(0.0f, s);
    pose[P::RLegLower].x = knee * std::max(0.0f, -s);
    pose[P::LArmCollarbone].x = armSwing * s;
    pose[P::RArmCollarbone].x = -armSwing * s;
    pose[P::LArmForearm].x = -elbow;
    pose[P::RArmForearm].x = -elbow;
    pose[P::Spine3].y = 0.2f * armSwing * s;
    // Two bobs per stride: the body is highest as each leg passes under it.
    pose.hipsOffset.y = bob * (std::abs(std::cos(twoPi * phase)) - 0.5f);
}

// The rifle carried at the ready: muzzle down and across the body, low on the chest.
void Ready(SoldierPose& pose, float pitch, float yaw, glm::vec3 offset) {
    pose[P::Rifle] = {pitch, yaw, 0.0f};
    pose.rifleOffset = offset;
}

}  // namespace

const char* SoldierPose::PartName(SoldierPart part) {
    switch (part) {
        case P::Hips: return "Hips";
        case P::Spine3: return "Spine3";
        case P::NeckHead: return "NeckHead";
        case P::LArmCollarbone: return "LArmCollarbone";
        case P::RArmCollarbone: return "RArmCollarbone";
        case P::LArmForearm: return "LArmForearm";
        case P::RArmForearm: return "RArmForearm";
        case P::LHand: return "LHand";
        case P::LLegUpper: return "LLegUpper";
        case P::RLegUpper: return "RLegUpper";
        case P::LLegLower: return "LLegLower";
        case P::RLegLower: return "RLegLower";
        case P::RHand: return "RHand";
        case P::Rifle: return "Rifle";
    }
    return "";
}

bool SoldierPose::IsUpperBody(SoldierPart part) {
    switch (part) {
        case P::Spine3:
        case P::NeckHead:
        case P::LArmCollarbone:
        case P::RArmCollarbone:
        case P::LArmForearm:
        case P::RArmForearm:
        case P::LHand:
        case P::RHand:
        case P::Rifle: return true;
        default: return false;
    }
}

SoldierPose SoldierPose::Evaluate(std::string_view state, float phase) {
    SoldierPose pose;
    phase = std::clamp(phase, 0.0f, 1.0f);
    float s = std::sin(twoPi * phase);
    if (state == "Idle") {
        // Breathing and a slight sway.
        pose[P::Spine3].x = 1.5f * s;
        pose[P::NeckHead].x = -1.0f * s;
        pose[P::LArmCollarbone].z = -3.0f - 1.5f * s;
        pose[P::RArmCollarbone].z = 3.0f + 1.5f * s;
        pose[P::LArmForearm].x = -8.0f;
        pose[P::RArmForearm].x = -8.0f;
        Ready(pose, 38.0f + 1.5f * s, -15.0f, {-0.02f, -0.2f, -0.06f});
    } else if (state == "Walk") {
        Stride(pose, phase, 25.0f, 35.0f, 15.0f, 15.0f, 0.03f);
        pose[P::Spine3].x = 3.0f;
        Ready(pose, 36.0f, -15.0f, {-0.02f, -0.2f, -0.06f});
    } else if (state == "Run") {
        Stride(pose, phase, 45.0f, 75.0f, 35.0f, 70.0f, 0.07f);
        pose[P::Spine3].x = 12.0f;  // lean into the run
        pose[P::NeckHead].x = -8.0f;
        Ready(pose, 28.0f, -35.0f, {-0.04f, -0.14f, -0.08f});
    } else if (state == "Attack") {
        // Shouldered (the rifle's rest), the head turned back along the bore to the sights, feet apart.
        pose[P::RArmCollarbone] = {-60.0f, 0.0f, 20.0f};
        pose[P::LArmCollarbone] = {-70.0f, 0.0f, -10.0f};
        pose[P::RArmForearm].x = -60.0f;
        pose[P::LArmForearm].x = -30.0f;
        pose[P::Spine3].x = 4.0f;
        pose[P::NeckHead] = {4.0f, -20.0f, 0.0f};
        pose[P::LLegUpper].x = -10.0f;
        pose[P::RLegUpper].x = 10.0f;
        pose[P::LLegLower].x = 5.0f;
    } else if (state == "Death") {
        // Fall backwards onto the ground and stay there.
        float e = 1.0f - (1.0f - phase) * (1.0f - phase);
        pose[P::Hips].x = -90.0f * e;
        pose.hipsOffset.y = -0.8f * e;
        pose[P::Spine3].x = -10.0f * e;
        pose[P::NeckHead].x = -20.0f * e;
        pose[P::LArmCollarbone].z = -60.0f * e;
        pose[P::RArmCollarbone].z = 60.0f * e;
        pose[P::LLegUpper].x = -15.0f * e;
        pose[P::RLegUpper].x = -5.0f * e;
        pose[P::LLegLower].x = 20.0f * e;
        // The rifle sinks onto the chest, along the body toward the left shoulder.
        Ready(pose, 38.0f - 118.0f * e, -15.0f - 25.0f * e,
              glm::vec3(-0.02f, -0.2f, -0.06f) + glm::vec3(0.0f, 0.12f, -0.16f) * e);
    }
    return pose;
}

SoldierPose SoldierPose::Blend(const SoldierPose& a, const SoldierPose& b, float weight) {
    float w = std::clamp(weight, 0.0f, 1.0f);
    SoldierPose out;
    for (int i = 0; i < partCount; ++i) out.euler[i] = a.euler[i] + (b.euler[i] - a.euler[i]) * w;
    out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * w;
    out.rifleOffset = a.rifleOffset + (b.rifleOffset - a.rifleOffset) * w;
    return out;
}

SoldierPose SoldierPose::Aimed(const SoldierPose& pose, float weight) {
    float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f) return pose;
    static const SoldierPose aim = Evaluate("Attack", 1.0f);
    SoldierPose out = pose;
    for (int i = 0; i < partCount; ++i)
        if (IsUpperBody(static_cast<SoldierPart>(i))) out.euler[i] = pose.euler[i] + (aim.euler[i] - pose.euler[i]) * w;
    out.rifleOffset = pose.rifleOffset + (aim.rifleOffset - pose.rifleOffset) * w;
    return out;
}

SoldierPose SoldierPose::Kneeling(const SoldierPose& pose, float weight) {
    float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f) return pose;
    // Right thigh upright with the knee on the ground, the shin back along it; the left thigh
    // level ahead over an upright shin. The hips drop by the thigh's length.
    SoldierPose kneel = pose;
    kneel[P::Hips] = glm::vec3(0.0f);
    kneel[P::RLegUpper] = {8.0f, 0.0f, 0.0f};
    kneel[P::RLegLower] = {84.0f, 0.0f, 0.0f};
    kneel[P::LLegUpper] = {-78.0f, -8.0f, 0.0f};
    kneel[P::LLegLower] = {80.0f, 0.0f, 0.0f};
    kneel.hipsOffset = {0.0f, -0.44f, 0.0f};
    return Blend(pose, kneel, w);
}

}  // namespace platform
