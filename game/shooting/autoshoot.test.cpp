/*
 * Turns the auto-shoot aid towards targets placed around it and checks firing, crosshair and head
 * mark after each frame. SetUp loads a scene made by Build, which fills the fixture's pointers,
 * and steps once so that the aid has started. Look() then turns the view and runs one frame, so
 * one call stands for one ray. State carries over from one Look() to the next, and several checks
 * depend on that.
 */
#include "game/shooting/autoshoot.h"

#include "kit/ShotReceiver.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/weapons/Firearm.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using platform::Object;

namespace {

// Notes the head mark at the moment a round arrives, as the kill accounting would read it.
class MarkAtHit : public platform::Component, public ShotReceiver {
    BL_COMPONENT(MarkAtHit)
public:
    int hits = 0;
    bool markAtLastHit = false;
    void ReceiveShot(const ShotInfo&) override {
        ++hits;
        // Read during the hit itself; after the frame it would be too late to tell whether the
        // mark was set before or after the shot.
        markAtLastHit = autoshoot::HeadMark();
    }
};

} // namespace

BL_DEFINE_COMPONENT(MarkAtHit, platform::Component)
void MarkAtHit::Describe(platform::Describer<MarkAtHit>&) {}

namespace {

// The aid under the player's view at the origin, and things to aim at in four directions.
class AutoShootTest : public ::testing::Test {
protected:
    // As a member it is constructed before SetUp and destroyed after TearDown, so it encloses the
    // whole life of the test's scene.
    platform::testing::EngineFixtureReset reset;
    autoshoot* aim = nullptr;
    Firearm* gun = nullptr;
    PlayerAvatar* player = nullptr;
    Object* onTarget = nullptr;
    Object* normal = nullptr;
    Object* controlA = nullptr;

    void SetUp() override {
        platform::Time::SetTimeScale(1.0f);
        platform::Engine::Get().SetBuildList({{"Test", [this](platform::Scene& s) { Build(s); }}});
        platform::Engine::Get().LoadSceneNow(0);
        Step();
    }
    // The boxes are 1 unit wide, so a target's near face lies half a unit closer than `at`.
    void Target(platform::Scene& s, const char* name, const char* tag, glm::vec3 at) {
        Object& o = s.CreateObject(name);
        o.tag = tag;
        o.transform().SetPosition(at);
        o.AddComponent<platform::BoxCollider>().size = {1, 1, 1};
    }
    void Build(platform::Scene& s) {
        Object& p = s.CreateObject("Player");
        player = &p.AddComponent<PlayerAvatar>();
        // No pause between shots, so every trigger pull the aid makes is a shot.
        gun = &p.CreateChild("Gun").AddComponent<Firearm>();
        gun->fireInterval = 0.0f;
        // Plenty of rounds, so an empty gun cannot be the reason for a missing shot.
        gun->ammo = 999;
        Object& hud = s.CreateObject("Hud");
        onTarget = &hud.CreateChild("CrosshairRed");
        onTarget->AddComponent<platform::ui::Image>();
        normal = &hud.CreateChild("Crosshair");
        normal->AddComponent<platform::ui::Image>();
        controlA = &hud.CreateChild("Fire");
        Object& on = hud.CreateChild("AutoOn");
        Object& off = hud.CreateChild("AutoOff");
        Object& btn = hud.CreateChild("btnauto");
        Object& view = s.CreateObject("Aim");
        view.transform().LookAt({0, 10, 0}, {0, 0, 1});  // at the sky until a test turns it
        aim = &view.AddComponent<autoshoot>();
        // The order matters: index 0 is the on-target look and index 1 the normal one.
        aim->croshier = {onTarget, normal};
        aim->controls = {controlA};
        aim->AutoOn = &on;
        aim->AutoOff = &off;
        aim->btnauto = &btn;
        Target(s, "NeckHead", "HitBox", {0, 0, 10});
        Target(s, "Spine3", "Untagged", {10, 0, 0});
        Target(s, "Crate", "Untagged", {-10, 0, 0});
        // Its near face is at 84.5 units, out of reach of the 80-unit ray, although its name and
        // tag would both count.
        Target(s, "LLegUpper", "HitBox", {0, 0, -85});
    }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) platform::Engine::Get().Frame(1.0f / 30.0f);
    }
    void Look(glm::vec3 direction) {
        // A view cannot be built from an up vector parallel to its direction, so near-vertical
        // looks use +Z as up.
        aim->transform().LookAt(aim->transform().position() + direction, std::abs(direction.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        Step();
    }
    bool Shows(Object* crosshair) const { return crosshair->GetComponent<platform::ui::Image>()->enabled(); }
};

// The "off" button is the visible one because the aid is on.
TEST_F(AutoShootTest, FirstRunSwitchesTheAidOnWithItsButtons) {
    EXPECT_EQ(autoshoot::instance.get(), aim);
    EXPECT_TRUE(aim->autoshot);
    EXPECT_FALSE(aim->Once);
    EXPECT_FALSE(aim->AutoOn->activeSelf());
    EXPECT_TRUE(aim->AutoOff->activeSelf());
    EXPECT_FALSE(aim->btnauto->activeSelf());
}

// The cases run in order and each starts from the state the last one left. The mark goes true on
// the head, stays true in the sky, turns false on the spine, true on the head again, and stays
// true on the crate and on the leg that is out of reach.
TEST_F(AutoShootTest, TheRayDecidesCrosshairFiringAndHeadMark) {
    struct Case {
        const char* what;
        glm::vec3 look;
        bool fires;
        int crosshair;  // 0 on target, 1 normal, -1 unchanged
        int once;       // 1 true, 0 false, -1 unchanged
    };
    const Case cases[] = {
        {"head hit box", {0, 0, 1}, true, 0, 1},
        {"sky keeps the mark", {0, 1, 0}, false, -1, -1},
        {"untagged spine clears it without firing", {1, 0, 0}, false, 1, 0},
        {"head again", {0, 0, 1}, true, 0, 1},
        {"other untagged object keeps it", {-1, 0, 0}, false, 1, -1},
        {"hit box beyond 80 units", {0, 0, -1}, false, -1, -1},
    };
    bool onceBefore = aim->Once;
    for (const Case& c : cases) {
        const int pulls = gun->shotsFired;
        // Kept from before the turn, for the cases where the ray hits nothing and both images must
        // stay as they were.
        const bool redBefore = Shows(onTarget), normalBefore = Shows(normal);
        Look(c.look);
        EXPECT_EQ(gun->shotsFired - pulls, c.fires ? 1 : 0) << c.what;
        if (c.crosshair < 0) {
            EXPECT_EQ(Shows(onTarget), redBefore) << c.what;
            EXPECT_EQ(Shows(normal), normalBefore) << c.what;
        } else {
            EXPECT_EQ(Shows(onTarget), c.crosshair == 0) << c.what;
            EXPECT_EQ(Shows(normal), c.crosshair == 1) << c.what;
            EXPECT_EQ(player->crosshairObj.get(), c.crosshair == 0 ? onTarget : normal) << c.what;
        }
        EXPECT_EQ(aim->Once, c.once < 0 ? onceBefore : c.once == 1) << c.what;
        onceBefore = aim->Once;
    }
}

TEST_F(AutoShootTest, TheFirstRoundOnAHeadAlreadyCarriesTheHeadMark) {
    // The gun's own ray runs along +Z onto the head, so the round the aid fires lands there.
    auto& head = platform::Find("NeckHead")->AddComponent<MarkAtHit>();
    // Clearing the mark first matters: a mark left true would make the final check pass even if
    // the shot came before the update.
    Look({1, 0, 0}); // the untagged "Spine3": mark cleared, nothing fired
    ASSERT_FALSE(aim->Once);
    ASSERT_EQ(head.hits, 0);
    Look({0, 0, 1});
    ASSERT_EQ(head.hits, 1);
    EXPECT_TRUE(head.markAtLastHit);
}

// The fire interval is 0 here, so five frames on the target give five shots.
TEST_F(AutoShootTest, OnTargetFiresEveryFrame) {
    Look({0, 0, 1});
    const int pulls = gun->shotsFired;
    Step(5);
    EXPECT_EQ(gun->shotsFired - pulls, 5);
}

TEST_F(AutoShootTest, SwitchingOffFreezesMarkAndCrosshairAndShowsControls) {
    Look({0, 0, 1});
    controlA->SetActive(false);
    aim->AutoShootOff();
    EXPECT_TRUE(aim->AutoOn->activeSelf());
    EXPECT_FALSE(aim->AutoOff->activeSelf());
    EXPECT_TRUE(controlA->activeSelf());
    const int pulls = gun->shotsFired;
    // With the aid on, this turn to "Spine3" would clear the mark and show the normal crosshair;
    // neither happens.
    Look({1, 0, 0});
    EXPECT_TRUE(aim->Once);
    EXPECT_TRUE(Shows(onTarget));
    EXPECT_EQ(gun->shotsFired, pulls);
    // On again: the controls stay as they are.
    controlA->SetActive(false);
    aim->AutoShotBtn();
    EXPECT_FALSE(controlA->activeSelf());
    EXPECT_FALSE(aim->AutoOn->activeSelf());
    EXPECT_TRUE(aim->AutoOff->activeSelf());
    // The view still rests on "Spine3", so the first frame after switching on clears the mark,
    // which shows that the ray is cast again.
    Step();
    EXPECT_FALSE(aim->Once);
}

} // namespace
