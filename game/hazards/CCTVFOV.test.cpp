/*
 * Runs a whole camera, with its body, sweep, field of view and view cone, against a player who is
 * moved in and out of view while game time is stepped. Build wires the parts together as a level
 * would and is stored in `extra`, so `pool` and `spawnPoints` must be set before Load. The tests
 * cover the countdown and its alarm, the reinforcements, the destruction of placed and pooled
 * cameras, and the sweep.
 */
#include "game/hazards/CCTVFOV.h"

#include "game/hazards/CCTVCamera.h"
#include "game/hazards/CameraSweep.h"
#include "game/hazards/HazardTestScene.h"
#include "game/hazards/ViewCone.h"
#include "platform/anim/AnimationController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace hazardtest;

namespace {

// Level with the position of the view volume in x and z, so the player stands well inside it.
constexpr glm::vec3 kInView{0.0f, 0.0f, 10.0f};
// Counting by this name finds the copies made from the template.
constexpr const char* kEnemy = "Reinforcement(Clone)";

// One camera on a wall at the origin looking along +Z, its view a volume 8 deep in front.
class CCTVTest : public HazardTest {
protected:
    CCTVFOV* view = nullptr;
    CCTVCamera* body = nullptr;
    ViewCone* cone = nullptr;
    Object* sprite = nullptr;
    int pool = 0;
    int spawnPoints = 2;

    void Build(platform::Scene& s) {
        Object& head = s.CreateObject("CCTV");
        head.transform().SetPosition({0.0f, 3.0f, 0.0f});
        auto& anim = head.AddComponent<platform::AnimationController>();
        CameraSweep::AddStates(anim.machine(), 8.0f);
        head.AddComponent<CameraSweep>();
        head.AddComponent<platform::BoxCollider>().size = {0.5f, 0.5f, 0.8f};
        auto& boom = head.AddComponent<platform::AudioSource>();
        boom.SetClipName("Explosion");
        boom.playOnAwake = false;
        Object& housing = platform::CreatePrimitive(s, platform::PrimitiveType::Box, "Housing", platform::Color::White(), &head);
        sprite = &head.CreateChild("StatusLight");
        Object& fovObject = Volume(s, "FOV", {0.0f, 1.0f, 10.0f}, {6.0f, 4.0f, 8.0f});
        auto& beep = fovObject.AddComponent<platform::AudioSource>();
        beep.SetClipName("DetectionBeep");
        // A looping sound does not end by itself, so silence in a test means that the field of
        // view stopped it.
        beep.loop = true;
        beep.playOnAwake = false;
        view = &fovObject.AddComponent<CCTVFOV>();
        view->audioSource = &beep;
        view->anim = &anim;
        view->enemy = const_cast<Object*>(&ReinforcementTemplate());
        for (int i = 0; i < spawnPoints; ++i) {
            Object& p = s.CreateObject("Spawn" + std::to_string(i));
            p.transform().SetPosition({float(i) * 2.0f, 0.0f, 30.0f});
            view->alarmedAreaEnemies.push_back(&p);
        }
        Object& coneObject = platform::CreatePrimitive(s, platform::PrimitiveType::Cone, "Cone", platform::Color::White(), &fovObject);
        cone = &coneObject.AddComponent<ViewCone>();
        cone->fieldOfView = view;
        body = &head.AddComponent<CCTVCamera>();
        // This link lets a lethal hit remove the view, along with any countdown running in it.
        body->fov = &fovObject;
        body->cameraSprite = sprite;
        body->cameraMaterial = housing.GetComponent<platform::MeshRenderer>();
        body->objectPoolIndex = pool;
    }
    void SetUp() override {
        HazardTest::SetUp();
        extra = [this](platform::Scene& s) { Build(s); };
    }
    // Reads `view`, which dangles once the camera has been wrecked; call it only while the field
    // of view exists.
    bool Beeps() const { return view && view->audioSource && view->audioSource->IsPlaying(); }
};

TEST_F(CCTVTest, StayingThreeSecondsRaisesTheAlarmOnceLeavingBeforeDoesNot) {
    struct Case {
        double stay;
        bool alarm;
    };
    // The two stays lie 0.1 s either side of the 3 s limit.
    for (const Case c : {Case{2.9, false}, Case{3.1, true}}) {
        Load();
        MoveTo(kInView);
        EXPECT_TRUE(Beeps());
        EXPECT_FALSE(view->anim->enabled());
        // The cone is expected to show 1 during a countdown, 2 after this camera's alarm and 0
        // otherwise.
        EXPECT_EQ(cone->look(), 1);
        // MoveTo has already spent one frame in view, so that frame is taken off the stay.
        Seconds(c.stay - frame);
        MoveTo(kAway);
        Frames(2);
        EXPECT_EQ(game->isAlarmedOn, c.alarm) << c.stay;
        EXPECT_EQ(alarms.size(), c.alarm ? 1u : 0u) << c.stay;
        EXPECT_EQ(AlarmSounds(), c.alarm) << c.stay;
        EXPECT_EQ(CountNamed(kEnemy), c.alarm ? 2 : 0) << c.stay;
        EXPECT_FALSE(Beeps()) << c.stay;
        EXPECT_TRUE(view->anim->enabled()) << c.stay;
        EXPECT_EQ(cone->look(), c.alarm ? 2 : 0) << c.stay;
        // Waiting on after leaving early changes nothing.
        Seconds(4.0);
        EXPECT_EQ(game->isAlarmedOn, c.alarm) << c.stay;
    }
}

TEST_F(CCTVTest, ReinforcementsComeOnceAtTheirSpawnPointsAndTheDetectionSoundStops) {
    Load();
    MoveTo(kInView);
    Seconds(3.05);
    EXPECT_TRUE(game->isAlarmedOn);
    EXPECT_TRUE(view->alarmed());
    EXPECT_FALSE(Beeps());
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_TRUE(alarms[0].raised);
    EXPECT_EQ(alarms[0].source.get(), &view->object());
    std::vector<glm::vec3> at;
    platform::ForEachObject([&](Object& o) {
        if (o.name == kEnemy) at.push_back(o.transform().position());
    });
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], glm::vec3(0, 0, 30));
    EXPECT_EQ(at[1], glm::vec3(2, 0, 30));
    // Switched off and walked through again: on again 3 s after entering though the player left at
    // once, and no second group.
    game->TurnOffAlarm();
    // The first alarm came with the player still inside; he has to leave before he can enter
    // again.
    MoveTo(kAway);
    MoveTo(kInView);
    MoveTo(kAway);
    // Still under 3 s since the entry, even with the frame spent on leaving; the 0.3 s that
    // follows brings it to at least 3.1 s.
    Seconds(2.8);
    EXPECT_FALSE(game->isAlarmedOn);
    Seconds(0.3);
    EXPECT_TRUE(game->isAlarmedOn);
    EXPECT_TRUE(AlarmSounds());
    EXPECT_EQ(CountNamed(kEnemy), 2);
    EXPECT_EQ(alarms.size(), 2u);
}

TEST_F(CCTVTest, TheCountdownWaitsInGameTime) {
    Load();
    MoveTo(kInView);
    Seconds(1.0);
    platform::Time::SetTimeScale(0.0f);
    // At time scale 0 these 5 s add nothing to the countdown. It stands at about 1 s until time
    // runs again, and 1.0 + 2.1 = 3.1 s then passes the limit.
    Seconds(5.0);
    EXPECT_FALSE(game->isAlarmedOn);
    platform::Time::SetTimeScale(1.0f);
    Seconds(2.1);
    EXPECT_TRUE(game->isAlarmedOn);
}

TEST_F(CCTVTest, ACameraShotDuringTheCountdownNeverRaisesTheAlarm) {
    Load();
    MoveTo(kInView);
    Seconds(1.0);
    // A Ref turns false when its object is destroyed, whereas the raw `view` pointer would dangle.
    Ref<CCTVFOV> counting = view;
    body->ApplyDamage(100.0f);
    Frames(1);
    EXPECT_FALSE(counting);  // the field of view is gone
    // 1 s before the hit and 3 s after it exceed the 3 s countdown, so the quiet alarm shows that
    // it was ended.
    Seconds(3.0);
    EXPECT_FALSE(game->isAlarmedOn);
    EXPECT_EQ(CountNamed(kEnemy), 0);
}

TEST_F(CCTVTest, ALethalHitWrecksTheCameraAndItExplodesAfterTheDelay) {
    Load();
    Ref<Object> fovObject = &view->object();
    body->ApplyDamage(60.0f);
    EXPECT_FALSE(body->isDetonated());
    EXPECT_TRUE(fovObject);
    // 100 - 60 - 40 leaves exactly 0, which already counts as destroyed.
    body->ApplyDamage(40.0f);
    EXPECT_TRUE(body->isDetonated());
    EXPECT_FALSE(body->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(sprite->activeSelf());
    // The removal of the view and the change of animation state are checked after a frame has run.
    Frames(1);
    EXPECT_FALSE(fovObject);
    EXPECT_TRUE(body->GetComponent<platform::AnimationController>()->IsInState(CameraSweep::kDestroyedState));
    // A third hit only lowers the hit points.
    body->ApplyDamage(10.0f);
    EXPECT_FLOAT_EQ(body->hitPoints, -10.0f);
    EXPECT_EQ(EffectsInUse(), 0);
    // Just past the 0.2 s damage delay; until then no effect may be in use.
    Seconds(0.25);
    EXPECT_GT(EffectsInUse(), 0);
    auto* boom = body->GetComponent<platform::AudioSource>();
    EXPECT_TRUE(boom->IsPlaying());
    // At time scale 1 the random pitch lies between 0.75 and 1.
    EXPECT_GE(boom->pitch, 0.75f);
    EXPECT_LE(boom->pitch, 1.0f);
    // A lower pitch plays longer, so the clip length is divided by it: 2 s at pitch 0.8 takes 2.5
    // s. The extra 0.5 s covers the 0.2 s steps in which the camera polls for the end of the
    // sound.
    Seconds(boom->clip->Length() / boom->pitch + 0.5);
    // A placed camera stays as a wreck, the component off.
    EXPECT_FALSE(body->enabled());
    EXPECT_TRUE(body->object().activeSelf());
    EXPECT_FLOAT_EQ(body->hitPoints, -10.0f);
}

TEST_F(CCTVTest, APooledCameraGoesBackToItsPoolWithItsHitPoints) {
    // Any index other than 0 marks the camera as pooled; Build copies it, so it is set before
    // Load.
    pool = 3;
    Load();
    body->ApplyDamage(100.0f);
    Seconds(0.25);
    auto* boom = body->GetComponent<platform::AudioSource>();
    Seconds(boom->clip->Length() / boom->pitch + 0.5);
    EXPECT_FALSE(body->object().activeSelf());
    EXPECT_FLOAT_EQ(body->hitPoints, 100.0f);
    EXPECT_FALSE(body->isDetonated());
}

TEST_F(CCTVTest, OnlyThePlayersShotsDamageTheCamera) {
    Load();
    ShotInfo shot;
    shot.damage = 30.0f;
    // `fromPlayer` has not been set yet, so this shot must leave the hit points alone.
    body->ReceiveShot(shot);
    EXPECT_FLOAT_EQ(body->hitPoints, 100.0f);
    shot.fromPlayer = true;
    body->ReceiveShot(shot);
    EXPECT_FLOAT_EQ(body->hitPoints, 70.0f);
}

TEST_F(CCTVTest, WithoutSpawnPointsTheAlarmStillSoundsButBringsNoOne) {
    // The enemy template stays set, so the warning is about the spawn points alone.
    spawnPoints = 0;
    platform::Log::ClearCapture();
    Load();
    EXPECT_TRUE(platform::Log::CapturedContains("CCTVFOV 'FOV': no reinforcements"));
    MoveTo(kInView);
    Seconds(3.1);
    EXPECT_TRUE(game->isAlarmedOn);
    EXPECT_EQ(CountNamed(kEnemy), 0);
}

TEST_F(CCTVTest, TheSweepTurnsTheHeadAndHoldsWhileThePlayerIsInView) {
    Load();
    const glm::vec3 before = body->transform().forward();
    // A quarter of the 8 s cycle, where the head is turned furthest: about 40 degrees, which moves
    // the forward vector by roughly 0.68.
    Seconds(2.0);
    const glm::vec3 swept = body->transform().forward();
    EXPECT_GT(glm::length(swept - before), 0.3f);
    MoveTo(kInView);
    // Sampled after the entry has switched the controller off, so any later movement would be a
    // sweep that failed to hold.
    const glm::vec3 held = body->transform().forward();
    Seconds(1.0);
    EXPECT_LT(glm::length(body->transform().forward() - held), 1e-4f);
}

}  // namespace
