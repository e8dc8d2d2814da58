/*
 * Tests the player through a built rig: damage, death and revival, the single-player rule, the use
 * ray, and the camera's look limits and recoil. Input is fed in by setting axes and pressing
 * actions on the shared InputState, then frames are run so the components react. Because that
 * state is shared, the tests of the look and use actions let go of what they set.
 */
#include "kit/player/PlayerAvatar.h"

#include "kit/KitEvents.h"
#include "kit/player/PlayerTestRig.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"

#include <gtest/gtest.h>

using namespace kittest;
using platform::InputState;
using platform::Object;

// A stand-in for the game's agent: the use ray reaches it by its described fields and operation.
class AI : public platform::Component {
    // Counts the orders it receives, so a test can tell one order from none or several.
    BL_COMPONENT(AI)
public:
    int factionNum = 1;
    bool followOnUse = true;
    int ordered = 0;
    void CommandNPC() { ++ordered; }
};
BL_DEFINE_COMPONENT(AI, platform::Component)
void AI::Describe(platform::Describer<AI>& d) {
    // PlayerAvatar looks these names up as strings, along with the type name; if one differed, the
    // ally would not be usable or would get no order.
    d.Field("factionNum", &AI::factionNum);
    d.Field("followOnUse", &AI::followOnUse);
    d.Op("CommandNPC", &AI::CommandNPC);
}

namespace {

struct AvatarTest : KitScene {
    PlayerRig rig;
    int deaths = 0;
    // Builds the floor and the player first and then runs `more`, so a test can add its own
    // objects beside a finished player.
    void Start(std::function<void(platform::Scene&)> more = {}) {
        Load([this, more](platform::Scene& s) {
            Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
            rig = BuildPlayer(s, {"sidearm"});
            if (more) more(s);
            platform::SceneEvents::Subscribe<DeathEvent>(*rig.camera, [this](const DeathEvent& e) {
                // Counts the events and not the state, which is how a second announcement of the
                // same death would show.
                if (e.victimIsPlayer) ++deaths;
            });
        });
    }
};

TEST_F(AvatarTest, ADeadPlayerDiesOnceLosesTheControlsAndAMedicalKitBringsItBack) {
    Start();
    ShotInfo shot;
    shot.damage = 60.0f;
    shot.direction = {0.0f, 0.0f, -1.0f};
    shot.origin = {0.0f, 1.5f, 10.0f};
    // 100 - 60 leaves 40. The same shot is used again below with only fromPlayer changed, so that
    // flag alone explains the different result.
    rig.avatar->ReceiveShot(shot);
    EXPECT_FLOAT_EQ(rig.avatar->hitPoints, 40.0f);
    shot.fromPlayer = true;
    rig.avatar->ReceiveShot(shot);
    EXPECT_FLOAT_EQ(rig.avatar->hitPoints, 40.0f) << "its own bullets pass";
    shot.fromPlayer = false;
    // 40 - 60 gives -20 and kills. The two calls after it reach a dead player through the other
    // two entry points and must add no second death.
    rig.avatar->ReceiveShot(shot);
    rig.avatar->ApplyDamage(10.0f);
    rig.avatar->ApplyHit(50.0f, {}, {}, {}, true);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(rig.avatar->IsDead());
    EXPECT_FALSE(rig.input->inputEnabled);
    // The axis is pushed fully forward, so standing still can only come from the disabled
    // controls.
    InputState::Main().SetAxis(InputState::kMoveY, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rig.motor->Speed(), 0.0f, 1e-3f) << "a dead player does not walk";
    // Well above the maximum of 100, and accepted as it is; being positive is what revives.
    rig.avatar->SetHitPoints(3000.0f);
    EXPECT_FALSE(rig.avatar->IsDead());
    EXPECT_TRUE(rig.input->inputEnabled);
}

TEST_F(AvatarTest, ASecondPlayerSaysSoAndStaysOff) {
    // Capturing starts before the scene loads because the message is logged while the second
    // player is created.
    platform::Log::StartCapture();
    Object* second = nullptr;
    Start([&](platform::Scene& s) {
        second = &s.CreateObject("Player2");
        second->AddComponent<PlayerAvatar>();
    });
    EXPECT_TRUE(platform::Log::CapturedContains("already has a player"));
    platform::Log::StopCapture();
    EXPECT_EQ(PlayerAvatar::instance.get(), rig.avatar);
    EXPECT_FALSE(second->GetComponent<PlayerAvatar>()->enabled());
}

TEST_F(AvatarTest, TheUseRayShowsTheReticleOnAFollowerAndOrdersIt) {
    AI* ally = nullptr;
    Object* reticle = nullptr;
    Start([&](platform::Scene& s) {
        Object& npc = s.CreateObject("Ally");
        npc.transform().SetPosition({0.0f, 0.0f, 1.8f});
        // The collider hangs on a child and the agent on its parent, so the ray's hit has to be
        // followed upward. The box spans heights 1.1 to 1.9 and its near face lies at z 1.65,
        // inside the use range of 2.6.
        Object& part = npc.CreateChild("Spine3");
        part.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        part.AddComponent<platform::BoxCollider>().size = {0.5f, 0.8f, 0.3f};
        ally = &npc.AddComponent<AI>();
        reticle = &s.CreateObject("UseReticle");
        reticle->SetActive(false);
    });
    rig.avatar->useReticle = reticle;
    // Brings the placed collider up to date in the physics before the use ray is cast.
    platform::Physics::SyncTransforms();
    Frames(2);
    EXPECT_TRUE(reticle->activeSelf());
    InputState::Main().Press(InputState::kUse);
    Frames(1);
    InputState::Main().Release(InputState::kUse);
    // One more frame after the release shows that a single press gives a single order.
    Frames(1);
    EXPECT_EQ(ally->ordered, 1);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case unusable[] = {
        {"an enemy", [&] { ally->factionNum = 2; }},
        {"not following", [&] { ally->followOnUse = false; }},
        {"switched off", [&] { ally->SetEnabled(false); }},
        {"looking away", [&] { rig.camera->SetLook(180.0f, 0.0f); }},
    };
    for (const Case& c : unusable) {
        SCOPED_TRACE(c.name);
        // All conditions are restored before each change, so every case fails for its own reason
        // alone. The order count is not reset: it must stay at the 1 reached above.
        ally->factionNum = 1;
        ally->followOnUse = true;
        ally->SetEnabled(true);
        rig.camera->SetLook(0.0f, 0.0f);
        c.change();
        Frames(1);
        EXPECT_FALSE(reticle->activeSelf());
        InputState::Main().Press(InputState::kUse);
        Frames(1);
        InputState::Main().Release(InputState::kUse);
        Frames(1);
        EXPECT_EQ(ally->ordered, 1);
    }
}

TEST_F(AvatarTest, TheCameraTurnsWithinItsLimitsAndRecoilKicksAndSettles) {
    Start();
    rig.camera->sensitivity = 2.0f;
    InputState::Main().SetAxis(InputState::kLookYaw, 5.0f);
    InputState::Main().SetAxis(InputState::kLookPitch, 10.0f);
    // Three frames at sensitivity 2 turn 3 x 5 x 2 = 30 degrees and raise the view 3 x 10 x 2 =
    // 60, still under the limit of 80.
    Frames(3);
    InputState::Main().SetAxis(InputState::kLookYaw, 0.0f);
    InputState::Main().SetAxis(InputState::kLookPitch, 0.0f);
    EXPECT_NEAR(rig.camera->yaw, 30.0f, 1e-3f);
    EXPECT_NEAR(rig.camera->pitch, 60.0f, 1e-3f);
    EXPECT_NEAR(rig.player->transform().eulerAngles().y, 30.0f, 1e-2f);
    rig.camera->SetLook(0.0f, 200.0f);
    EXPECT_FLOAT_EQ(rig.camera->pitch, rig.camera->maxPitch);
    rig.camera->SetLook(0.0f, -200.0f);
    EXPECT_FLOAT_EQ(rig.camera->pitch, rig.camera->minPitch);
    rig.camera->SetLook(0.0f, 0.0f);
    rig.camera->AddRecoil(3.0f, 0.0f);
    Frames(1);
    // The sine of 3 degrees is about 0.052, so 0.03 leaves room for what one frame has already
    // recovered.
    EXPECT_GT(rig.camera->AimDirection().y, 0.03f) << "kicked up";
    // At 9 degrees per second a kick of 3 is gone after a third of a second; a full second leaves
    // ample margin.
    Seconds(1.0f);
    EXPECT_NEAR(rig.camera->AimDirection().y, 0.0f, 1e-3f) << "back on the mark";
}

TEST_F(AvatarTest, ACameraWithNoPlayerSaysSoOnceAndStaysPut) {
    platform::Log::StartCapture();
    CameraController* lonely = nullptr;
    Load([&](platform::Scene& s) {
        Object& camera = s.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<platform::Camera>();
        lonely = &camera.AddComponent<CameraController>();
    });
    InputState::Main().SetAxis(InputState::kLookYaw, 5.0f);
    // Several frames, so a warning repeated per frame would be counted more than once; the look
    // input held meanwhile must not turn the view.
    Frames(5);
    InputState::Main().SetAxis(InputState::kLookYaw, 0.0f);
    const auto& lines = platform::Log::Captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no player object") != std::string::npos; }),
              1);
    platform::Log::StopCapture();
    EXPECT_FLOAT_EQ(lonely->yaw, 0.0f);
}

} // namespace
