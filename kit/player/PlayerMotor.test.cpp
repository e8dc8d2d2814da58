/*
 * Drives the motor the way a player would: a scene is built from boxes and a complete player,
 * actions are pressed or the forward axis is held, frames run, and the motor's public state and
 * the resulting positions are checked. Input stays held until a test releases it, so steps within
 * a test build on each other, such as crouching while still walking. Waiting times are chosen from
 * the motor's own rates and leave a margin. The last test builds a bare object instead, to see how
 * the motor behaves with no body.
 */
#include "kit/player/PlayerMotor.h"

#include "kit/KitEvents.h"
#include "kit/player/EdgeClimbZone.h"
#include "kit/player/PlayerTestRig.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneEvents.h"

#include <gtest/gtest.h>

using namespace kittest;
using platform::InputState;
using platform::Object;

namespace {

// The rig holds plain pointers into the loaded scene and is filled only by Start. A test that
// calls Load directly has to leave it alone.
struct MotorTest : KitScene {
    PlayerRig rig;
    // The extra builder runs last, once floor and player exist. It is captured by copy because the
    // fixture keeps the whole builder after this call returns.
    void Start(std::function<void(platform::Scene&)> more = {}) {
        Load([this, more](platform::Scene& s) {
            Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
            rig = BuildPlayer(s, {"sidearm"});
            if (more) more(s);
        });
        Seconds(0.3f); // settles on the floor
    }
    // The second frame runs with the action up, so two taps of the same action count as two
    // separate presses.
    static void Tap(std::string_view action) {
        InputState::Main().Press(action);
        Frames(1);
        InputState::Main().Release(action);
        Frames(1);
    }
};

// At 30 metres per second squared the run pace of 4.2 is reached in 0.14 seconds, so each wait
// covers the speed change several times over.
TEST_F(MotorTest, WalksRunsAndSprintsAtTheirPaces) {
    Start();
    ASSERT_TRUE(rig.motor->grounded);
    InputState::Main().SetAxis(InputState::kMoveY, 1.0f);
    Seconds(1.0f);
    const float run = rig.motor->Speed();
    EXPECT_NEAR(run, rig.motor->runSpeed, 0.05f);
    EXPECT_FALSE(rig.motor->sprintActive);
    InputState::Main().Press(InputState::kSprint);
    Seconds(0.5f);
    EXPECT_TRUE(rig.motor->sprintActive);
    EXPECT_NEAR(rig.motor->Speed(), rig.motor->sprintSpeed, 0.05f);
    InputState::Main().Release(InputState::kSprint);
    // The forward axis is still held here, so the speed checked afterwards is the crouched walking
    // pace and not a stop.
    Tap(InputState::kCrouch);
    Seconds(0.5f);
    EXPECT_EQ(rig.motor->stance, PlayerMotor::Stance::Crouching);
    EXPECT_NEAR(rig.motor->Speed(), rig.motor->crouchSpeed, 0.05f);
    EXPECT_NEAR(rig.motor->CapsuleHeight(), rig.motor->crouchHeight, 1e-3f);
    EXPECT_LT(rig.motor->EyeHeight(), rig.motor->crouchHeight);
    // One second of running gives about 3.9 metres and half a second of sprinting about 3.2, so 5
    // is a loose lower bound showing that the body really travelled.
    EXPECT_GT(rig.player->transform().position().z, 5.0f);
    InputState::Main().SetAxis(InputState::kMoveY, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rig.motor->Speed(), 0.0f, 1e-3f);
}

TEST_F(MotorTest, ACrouchUnderALowBeamRefusesToStandUntilClear) {
    Start([](platform::Scene& s) { Box(s, "Beam", {0.0f, 1.5f, 3.0f}, {4.0f, 0.4f, 1.0f}); }); // underside at 1.3
    // Crouching happens at the origin, in the open, so the capsule is already 1.15 high when it is
    // moved under the beam, where 1.8 would not fit.
    Tap(InputState::kCrouch);
    Seconds(0.4f);
    ASSERT_EQ(rig.motor->stance, PlayerMotor::Stance::Crouching);
    rig.motor->Teleport({0.0f, 0.02f, 3.0f}, 0.0f);
    Seconds(0.2f);
    // A second crouch tap asks to stand, which needs 1.8 metres where 1.3 are free.
    Tap(InputState::kCrouch);
    Seconds(0.5f);
    EXPECT_EQ(rig.motor->stance, PlayerMotor::Stance::Crouching) << "no room to stand";
    EXPECT_LT(rig.motor->CapsuleHeight(), 1.3f);
    Tap(InputState::kJump);
    Seconds(0.3f);
    EXPECT_EQ(rig.motor->stance, PlayerMotor::Stance::Crouching) << "nor to jump up";
    // Out from under it, standing works.
    rig.motor->Teleport({0.0f, 0.02f, 8.0f}, 0.0f);
    Seconds(0.2f);
    Tap(InputState::kCrouch);
    Seconds(0.5f);
    EXPECT_EQ(rig.motor->stance, PlayerMotor::Stance::Standing);
    EXPECT_NEAR(rig.motor->CapsuleHeight(), rig.motor->standingHeight, 1e-3f);
    // Prone and back again.
    Tap(InputState::kProne);
    // Going from 1.8 to 0.55 at 4 metres per second takes about 0.31 seconds.
    Seconds(0.6f);
    EXPECT_EQ(rig.motor->stance, PlayerMotor::Stance::Prone);
    EXPECT_NEAR(rig.motor->CapsuleHeight(), rig.motor->proneHeight, 1e-3f);
}

TEST_F(MotorTest, LeaningMovesTheLeanPointAndItsColliderSideways) {
    Start();
    Object& lean = *rig.motor->leanPos;
    // Both rest positions are copied before any lean, since the transforms themselves move.
    const glm::vec3 still = lean.transform().position();
    const glm::vec3 colliderStill = rig.motor->leanCol->transform().position();
    struct Case {
        std::string_view action;
        float sign;
    };
    // Each case ends by returning to zero, so the second side starts from the same rest position
    // as the first.
    for (const Case c : {Case{InputState::kLeanRight, 1.0f}, Case{InputState::kLeanLeft, -1.0f}}) {
        SCOPED_TRACE(std::string(c.action));
        InputState::Main().Press(c.action);
        Seconds(0.5f);
        EXPECT_NEAR(rig.motor->leanAmt, c.sign, 1e-4f);
        const glm::vec3 leant = lean.transform().position();
        EXPECT_NEAR(leant.x - still.x, c.sign * rig.motor->leanDistance, 1e-3f) << "facing +Z, right is +X";
        EXPECT_NEAR(rig.motor->leanCol->transform().position().x - colliderStill.x, c.sign * rig.motor->leanDistance,
                    1e-3f);
        InputState::Main().Release(c.action);
        Seconds(0.5f);
        EXPECT_NEAR(rig.motor->leanAmt, 0.0f, 1e-4f);
        EXPECT_NEAR(lean.transform().position().x, still.x, 1e-3f);
    }
}

TEST_F(MotorTest, PlantingSuspendsTheStepAndALedgeZoneLiftsThePlayerUp) {
    Start([](platform::Scene& s) {
        Box(s, "Ledge", {0.0f, 0.75f, 6.0f}, {6.0f, 1.5f, 2.0f});
        // The zone spans z 4.1 to 5.1 and overlaps the ledge's front face at z 5. A capsule of
        // radius 0.35 stopped by that face has its centre near 4.65, inside the zone.
        Object& zone = Box(s, "ClimbZone", {0.0f, 0.9f, 4.6f}, {3.0f, 1.8f, 1.0f});
        // As a trigger the box reports the player without stopping it short of the ledge.
        zone.GetComponent<platform::BoxCollider>()->isTrigger = true;
        zone.AddComponent<EdgeClimbZone>().ledgeTop = &s.CreateObject("LedgeTop");
        zone.GetComponent<EdgeClimbZone>()->ledgeTop->transform().SetPosition({0.0f, 1.5f, 5.0f});
    });
    rig.motor->planting = true;
    InputState::Main().SetAxis(InputState::kMoveY, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rig.player->transform().position().z, 0.0f, 1e-4f) << "planting: no movement";
    rig.motor->planting = false;
    Seconds(1.2f); // walks into the zone and against the ledge
    EXPECT_GT(rig.player->transform().position().z, 3.5f);
    EXPECT_LT(rig.player->transform().position().y, 0.5f);
    Tap(InputState::kJump);
    Seconds(1.0f);
    EXPECT_GT(rig.player->transform().position().y, 1.4f) << "on top of the ledge";
    EXPECT_FALSE(rig.motor->climbing);
}

TEST_F(MotorTest, AMotorWithoutABodySaysSoOnceAndKeepsRunning) {
    // Capture starts before the scene loads, so a message logged during creation is counted as
    // well.
    platform::Log::StartCapture();
    Load([](platform::Scene& s) {
        Object& player = s.CreateObject("Player");
        player.AddComponent<PlayerInput>();
        player.AddComponent<PlayerMotor>();
    });
    InputState::Main().SetAxis(InputState::kMoveY, 1.0f);
    Seconds(0.5f);
    const auto& lines = platform::Log::Captured();
    // Exactly one is required: none would hide the missing body, and one per frame would flood the
    // log.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no CharacterBody") != std::string::npos; }),
              1);
    platform::Log::StopCapture();
}

} // namespace
