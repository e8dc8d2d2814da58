#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace platform {

// Named body parts of the soldier model that the procedural animation moves.
enum class SoldierPart {
    Hips,
    Spine3,
    NeckHead,
    LArmCollarbone,
    RArmCollarbone,
    LArmForearm,
    RArmForearm,
    LHand,
    LLegUpper,
    RLegUpper,
    LLegLower,
    RLegLower,
    RHand,
    Rifle,
};

// One frame of the soldier's procedural animation: rotations of each part away from its rest
// pose, plus moves of the hips and of the rifle. Pure data; the pose driver applies it to the model.
//
// The rifle's rest pose is shouldered (aimed straight along its own bore); a pose lowers it to the
// ready by turning it (x positive: muzzle down, y negative: across to the left) and moving it.
struct SoldierPose {
    static constexpr int partCount = 14;

    // Euler degrees per part (x pitch: positive tips the part's top forward, so a hanging limb
    // swings back; y yaw; z roll), applied after the part's rest rotation.
    std::array<glm::vec3, partCount> euler{};
    glm::vec3 hipsOffset{0.0f};  // model units, added to the hips' rest position
    glm::vec3 rifleOffset{0.0f}; // chest units, added to the rifle's rest position

    glm::vec3& operator[](SoldierPart p) { return euler[static_cast<int>(p)]; }
    const glm::vec3& operator[](SoldierPart p) const { return euler[static_cast<int>(p)]; }

    // The scene object names: "Hips", "Spine3", "NeckHead", "LArmCollarbone", "RArmCollarbone",
    // "LArmForearm", "RArmForearm", "LHand", "LLegUpper", "RLegUpper", "LLegLower", "RLegLower",
    // "RHand", "Rifle".
    static const char* PartName(SoldierPart part);
    // The upper body (chest, head, arms, hands, rifle): what aiming takes over from the legs' state.
    static bool IsUpperBody(SoldierPart part);

    // state: "Idle", "Walk", "Run", "Attack" or "Death"; any other name gives the rest pose.
    // phase: 0..1 through the state's cycle (looping states) or through the whole state (Attack, Death).
    // "Attack" holds the rifle shouldered; the others carry it at the ready.
    static SoldierPose Evaluate(std::string_view state, float phase);
    // Linear mix: weight 0 gives a, 1 gives b.
    static SoldierPose Blend(const SoldierPose& a, const SoldierPose& b, float weight);
    // The upper body mixed toward the shouldered hold by `weight`; the legs and hips stay.
    static SoldierPose Aimed(const SoldierPose& pose, float weight);
    // The legs and hips mixed toward kneeling on the right knee by `weight` (the hips drop, the
    // left foot stands ahead); the upper body stays.
    static SoldierPose Kneeling(const SoldierPose& pose, float weight);
};

}  // namespace platform
