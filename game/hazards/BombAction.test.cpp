/*
 * Steps one bomb site through holds, releases and walks in and out of its volume, then checks the
 * prompt, the bar, the target count, the message and the saved keys. SetUp only stores a scene
 * builder in `extra`; the site and its widgets exist once a test calls LoadWithTargets, which sets
 * the target count and loads. Anything that changes how the site is built must therefore be set
 * before that call.
 */
#include "game/hazards/BombAction.h"

#include "game/hazards/HazardTestScene.h"
#include "game/mission/MGameManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using namespace hazardtest;
using platform::Prefs;

namespace {

constexpr glm::vec3 kAtSite{0.0f, 0.0f, 5.0f};

class BombActionTest : public HazardTest {
protected:
    BombAction* site = nullptr;
    Object* bomb = nullptr;
    Object* bar = nullptr;
    Object* prompt = nullptr;
    // Read while the scene is being built, so changing it after a load has no effect on the site
    // already there.
    bool withBar = true;

    void SetUp() override {
        HazardTest::SetUp();
        // The builder fills the raw pointers on each run. After a second load they point at the
        // new scene's objects, and pointers copied from the earlier scene must not be used.
        extra = [this](platform::Scene& s) {
            Object& o = Volume(s, "BombSite1", {0.0f, 1.0f, 5.0f}, {3.0f, 3.0f, 3.0f});
            site = &o.AddComponent<BombAction>();
            bomb = &o.CreateChild("Bomb");
            bomb->SetActive(false);
            bar = &s.CreateObject("ActionProgress");
            bar->SetActive(false);
            auto& fill = bar->CreateChild("Fill").AddComponent<platform::ui::Image>();
            prompt = &s.CreateObject("BombPrompt");
            prompt->SetActive(false);
            site->bombObj = bomb;
            site->bombImage = prompt;
            site->actionProgress = bar;
            if (withBar) site->actionFillBar = &fill;
        };
    }
    // A fresh mission load, as the mission builder does it: the targets of the level, then the scene.
    void LoadWithTargets(int targets) {
        // Set before the load, since a site restored from its save takes itself off this count: 2
        // becomes 1.
        MGameManager::Instance().numberOfTargets = targets;
        Load();
    }
    // The first frame lets the press be seen and counts as part of the hold, so it is taken off
    // the rest: Hold(9.9) lasts 9.9 s in all.
    void Hold(double seconds) {
        Use(true);
        Frames(1);
        Seconds(seconds - frame);
    }
};

TEST_F(BombActionTest, AHoldShorterThanTenSecondsPlantsNothingAndTheNextStartsFromZero) {
    LoadWithTargets(2);
    MoveTo(kAtSite);
    EXPECT_TRUE(prompt->activeSelf());
    Hold(9.9);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    // 9.9 s of the 10 s needed fills about 0.99 of the bar.
    EXPECT_GT(site->progress(), 0.95f);
    Use(false);
    Frames(1);
    EXPECT_FALSE(motor->planting);
    EXPECT_FLOAT_EQ(site->progress(), 0.0f);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_FALSE(bomb->activeSelf());
    Hold(5.0);
    // A fresh 5 s hold gives 5 / 10 = 0.5; had the first hold been kept, the bomb would be planted
    // by now.
    EXPECT_NEAR(site->progress(), 0.5f, 0.02f);
    EXPECT_FALSE(site->bombPlantedDone);
}

TEST_F(BombActionTest, TenSecondsPlantAnnounceCountAndSave) {
    LoadWithTargets(2);
    MoveTo(kAtSite);
    Hold(10.1);
    EXPECT_TRUE(site->bombPlantedDone);
    EXPECT_FALSE(motor->planting);
    EXPECT_TRUE(bomb->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(MGameManager::Instance().numberOfTargets, 1);
    EXPECT_EQ(Message(), BombAction::kPlantedMessage);
    EXPECT_EQ(Prefs::GetInt("Mission1Saved"), 6676);
    EXPECT_EQ(Prefs::GetInt("BombSite1"), 6676);
    Use(false);
    // The plant came at about 10.0 s of the 10.1 s hold, so some 3.9 s have passed after this
    // wait, just short of the 4 s delay. The next 0.3 s carries it past.
    Seconds(3.8);
    EXPECT_NE(Message(), BombAction::kSavedMessage);
    Seconds(0.3);
    EXPECT_EQ(Message(), BombAction::kSavedMessage);
    // The site is done: walking in again and holding does nothing.
    MoveTo(kAway);
    MoveTo(kAtSite);
    EXPECT_FALSE(prompt->activeSelf());
    Hold(11.0);
    EXPECT_EQ(MGameManager::Instance().numberOfTargets, 1);
}

TEST_F(BombActionTest, LeavingInTheMiddleOfAHoldResetsTheBar) {
    LoadWithTargets(2);
    MoveTo(kAtSite);
    // Standing in the site the player can still walk; holding the use action plants and holds still.
    EXPECT_FALSE(motor->planting);
    Hold(6.0);
    EXPECT_TRUE(motor->planting);
    MoveTo(kAway);
    EXPECT_FALSE(motor->planting);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FLOAT_EQ(site->progress(), 0.0f);
    // Back in, still holding: the bar starts again from 0.
    MoveTo(kAtSite);
    // Without the reset, 6 s + 5 s = 11 s would have planted the bomb; from 0 the bar is only near
    // 0.5.
    Seconds(5.0);
    EXPECT_FALSE(site->bombPlantedDone);
    EXPECT_LT(site->progress(), 0.55f);
}

TEST_F(BombActionTest, APlantedBombSurvivesLoadingTheMissionFromItsSave) {
    LoadWithTargets(2);
    MoveTo(kAtSite);
    Hold(10.1);
    Use(false);
    ASSERT_TRUE(site->bombPlantedDone);
    // The count goes back to 2 here, so the 1 expected below can only come from the restored site.
    LoadWithTargets(2);
    Frames(1);
    EXPECT_TRUE(site->bombPlantedDone);
    EXPECT_TRUE(bomb->activeSelf());
    EXPECT_EQ(MGameManager::Instance().numberOfTargets, 1);
    MoveTo(kAtSite);
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(BombActionTest, WithoutTheSaveAPlantedKeyFromAnEarlierRunIsDropped) {
    // Just the site's own key is written, without the mission's saved-run key that a real plant
    // writes too.
    Prefs::SetInt("BombSite1", 6676);
    LoadWithTargets(2);
    EXPECT_FALSE(Prefs::HasKey("BombSite1"));
    EXPECT_FALSE(site->bombPlantedDone);
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_EQ(MGameManager::Instance().numberOfTargets, 2);
}

TEST_F(BombActionTest, ASiteWithoutItsProgressBarSaysSoOnceAndIgnoresThePlayer) {
    withBar = false;
    // Emptied before the load, so that the message found below was logged by this site's set-up.
    platform::Log::ClearCapture();
    LoadWithTargets(2);
    EXPECT_TRUE(site->inert());
    EXPECT_TRUE(platform::Log::CapturedContains("BombAction 'BombSite1': no progress bar"));
    MoveTo(kAtSite);
    Hold(11.0);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(site->bombPlantedDone);
    EXPECT_EQ(MGameManager::Instance().numberOfTargets, 2);
}

}  // namespace
