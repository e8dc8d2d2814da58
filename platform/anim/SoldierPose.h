#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

namespace platform {

// Named body parts of the soldier model that the procedural animation moves.
enum class SoldierPart {
    Hips, Spine3, NeckHead,
    LArmCollarbone, RArmCollarbone, LArmForearm, RArmForearm, LHand,
    LLegUpper, RLegUpper, LLegLower, RLegLower,
};

// One frame of the soldier's procedural animation: rotations of each part away from its rest
// pose, plus a move of the hips. Pure data; the pose driver applies it to the model.
struct SoldierPose {
    static constexpr int partCount = 12;

    // Euler degrees per part (x pitch: positive tips the part's top forward, so a hanging limb
    // swings back; y yaw; z roll), applied after the part's rest rotation.
    std::array<glm::vec3, partCount> euler{};
    glm::vec3 hipsOffset{0.0f};  // model units, added to the hips' rest position

    glm::vec3& operator[](SoldierPart p) { return euler[static_cast<int>(p)]; }
    const glm::vec3& operator[](SoldierPart p) const { return euler[static_cast<int>(p)]; }

    // The scene object names: "Hips", "Spine3", "NeckHead", "LArmCollarbone", "RArmCollarbone",
    // "LArmForearm", "RArmForearm", "LHand", "LLegUpper", "RLegUpper", "LLegLower", "RLegLower".
    static const char* PartName(SoldierPart part);

    // state: "Idle", "Walk", "Run", "Attack" or "Death"; any other name gives the rest pose.
    // phase: 0..1 through the state's cycle (looping states) or through the whole state (Attack, Death).
    static SoldierPose Evaluate(std::string_view state, float phase);
    // Linear mix: weight 0 gives a, 1 gives b.
    static SoldierPose Blend(const SoldierPose& a, const SoldierPose& b, float weight);
};

}  // namespace platform
