/*
 * Checks SoldierPose's functions as plain calls, with no scene or engine: a state name and a phase
 * go in, and the angles and offsets that come back are compared by sign, size or exact value.
 * Blend, Aimed and Kneeling are fed poses from Evaluate.
 */
#include "platform/anim/SoldierPose.h"

#include <cmath>

#include <gtest/gtest.h>

namespace platform {

using P = SoldierPart;

TEST(SoldierPose, StridesSwingLegsOppositeAndRunHarderThanWalk) {
    for (const char* state : {"Walk", "Run"}) {
        // A quarter phase is the peak of the sine: in Walk the left leg is at -25, the right at 25
        // and the left arm at 15.
        SoldierPose quarter = SoldierPose::Evaluate(state, 0.25f);
        SCOPED_TRACE(state);
        EXPECT_LT(quarter[P::LLegUpper].x * quarter[P::RLegUpper].x, 0.0f);
        EXPECT_LT(quarter[P::LLegUpper].x * quarter[P::LArmCollarbone].x, 0.0f);  // arm counter-swings
        // Despite its name this is phase 0.75, where the sine is -1 and the legs are mirrored.
        SoldierPose half = SoldierPose::Evaluate(state, 0.75f);
        EXPECT_NEAR(half[P::LLegUpper].x, -quarter[P::LLegUpper].x, 1e-3f);
    }
    float walk = std::abs(SoldierPose::Evaluate("Walk", 0.25f)[P::LLegUpper].x);
    float run = std::abs(SoldierPose::Evaluate("Run", 0.25f)[P::LLegUpper].x);
    EXPECT_GT(run, walk * 1.5f);
    EXPECT_GT(SoldierPose::Evaluate("Run", 0.0f)[P::Spine3].x, 5.0f);  // leaning forward
}

TEST(SoldierPose, AttackShouldersTheRifleAndDeathEndsOnTheGround) {
    SoldierPose idle = SoldierPose::Evaluate("Idle", 0.0f), aim = SoldierPose::Evaluate("Attack", 0.0f);
    EXPECT_LT(aim[P::RArmCollarbone].x, -45.0f);
    // Shouldered is the rifle's rest; every other state carries it muzzle down at the ready.
    EXPECT_EQ(aim[P::Rifle], glm::vec3(0.0f));
    EXPECT_EQ(aim.rifleOffset, glm::vec3(0.0f));
    for (const char* state : {"Idle", "Walk", "Run"}) {
        SCOPED_TRACE(state);
        EXPECT_GT(SoldierPose::Evaluate(state, 0.3f)[P::Rifle].x, 20.0f);
        EXPECT_LT(SoldierPose::Evaluate(state, 0.3f).rifleOffset.y, -0.1f);
    }
    EXPECT_NEAR(idle[P::Hips].x, 0.0f, 1e-6f);

    SoldierPose fallen = SoldierPose::Evaluate("Death", 1.0f);
    EXPECT_NEAR(fallen[P::Hips].x, -90.0f, 1e-4f);
    // The pitch ends at 38 - 118 = -80.
    EXPECT_LT(fallen[P::Rifle].x, -60.0f); // laid along the body, not standing up from the chest
    EXPECT_LT(fallen.hipsOffset.y, -0.5f);
    // At half phase the ease 1 - 0.5 * 0.5 gives 0.75, so the hips are at -67.5, past the linear
    // 45.
    EXPECT_GT(std::abs(SoldierPose::Evaluate("Death", 0.5f)[P::Hips].x), 45.0f);  // eases out

    // A name Evaluate does not know leaves the pose at zero, without the lowered rifle.
    SoldierPose rest = SoldierPose::Evaluate("Dance", 0.3f);
    for (const auto& e : rest.euler) EXPECT_EQ(e, glm::vec3(0.0f));
}

TEST(SoldierPose, AimingTakesTheUpperBodyAndKneelingTheLegs) {
    SoldierPose walk = SoldierPose::Evaluate("Walk", 0.25f), attack = SoldierPose::Evaluate("Attack", 1.0f);
    SoldierPose aimed = SoldierPose::Aimed(walk, 1.0f);
    for (int i = 0; i < SoldierPose::partCount; ++i) {
        const auto part = static_cast<P>(i);
        SCOPED_TRACE(SoldierPose::PartName(part));
        EXPECT_EQ(aimed.euler[i], SoldierPose::IsUpperBody(part) ? attack.euler[i] : walk.euler[i]);
    }
    EXPECT_EQ(aimed.rifleOffset, attack.rifleOffset);
    EXPECT_EQ(aimed.hipsOffset, walk.hipsOffset); // the stride's bob goes on
    // The aimed rifle angle is zero, so half weight leaves 18 of the walk's 36 degrees.
    EXPECT_NEAR(SoldierPose::Aimed(walk, 0.5f)[P::Rifle].x, 0.5f * walk[P::Rifle].x, 1e-4f);

    SoldierPose kneel = SoldierPose::Kneeling(attack, 1.0f);
    EXPECT_LT(kneel.hipsOffset.y, -0.35f);
    EXPECT_LT(kneel[P::LLegUpper].x, -60.0f); // the left thigh forward
    EXPECT_GT(kneel[P::RLegLower].x, 60.0f);  // the right shin back along the ground
    // Kneeling starts from a copy of its input and overwrites the legs and hips, so the chest
    // passes through.
    EXPECT_EQ(kneel[P::Spine3], attack[P::Spine3]);
    EXPECT_EQ(kneel.rifleOffset, attack.rifleOffset);
    EXPECT_EQ(SoldierPose::Kneeling(attack, 0.0f).hipsOffset, attack.hipsOffset);
}

TEST(SoldierPose, BlendMixesLinearly) {
    SoldierPose a = SoldierPose::Evaluate("Idle", 0.0f), b = SoldierPose::Evaluate("Death", 1.0f);
    SoldierPose mid = SoldierPose::Blend(a, b, 0.5f);
    EXPECT_NEAR(mid[P::Hips].x, -45.0f, 1e-4f);
    EXPECT_NEAR(mid.hipsOffset.y, b.hipsOffset.y / 2, 1e-5f);
    // The weight is clamped to 0..1, so 7 acts as 1.
    EXPECT_EQ(SoldierPose::Blend(a, b, 7.0f)[P::Hips], b[P::Hips]);
    EXPECT_STREQ(SoldierPose::PartName(P::NeckHead), "NeckHead");
}

}  // namespace platform
