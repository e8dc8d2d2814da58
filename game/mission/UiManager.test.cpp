/*
 * Plays missions in a test scene and checks what the interface controller leaves in the panels,
 * the time scale, the preferences and the analytics events. A controller test writes the
 * preferences it needs, calls Load with a campaign and level, drives the controller through its
 * public methods, then lets time pass with Frames or Seconds before reading the results. The order
 * matters, because loading resets scores and seeds consumables from what is stored. The time scale
 * is shared too: the result and pause panels set it to 0, and a test that goes on has to put it
 * back. The last test checks event names and log lines without a scene.
 */
#include "game/mission/CustomAnalytics.h"
#include "game/mission/MissionEvents.h"
#include "game/mission/MissionTestScene.h"
#include "game/mission/TimeController.h"

#include "game/saved/SavedProgress.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneEvents.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace missiontest;
using platform::Prefs;

namespace {

// Public inheritance from the mission helpers lets the step lambdas further down call Ui and
// KillEnemies through a UiManagerTest reference.
class UiManagerTest : public ::testing::Test, public MissionFixture {};

TEST_F(UiManagerTest, FirstMissionSeedsConsumablesOnce) {
    // A leftover score shows that loading really writes 0; an absent key would read as 0 anyway.
    Prefs::SetInt("Head", 700);
    Load(0, 0);
    EXPECT_EQ(Prefs::GetInt("bombshomb"), 2);
    EXPECT_EQ(Prefs::GetInt("MediaKitsReset"), 2);
    EXPECT_EQ(Prefs::GetInt("koibhi"), 1);
    EXPECT_EQ(Prefs::GetInt("Head"), 0);
    // GetInt cannot tell a stored 0 from an absent key, so presence is what proves that Body was
    // written.
    EXPECT_TRUE(Prefs::HasKey("Body"));
    EXPECT_EQ(Ui().myResetHealth, 2);
    EXPECT_EQ(Ui().myGerNde->GetComponent<Firearm>()->ammo, 2);
    EXPECT_TRUE(Ui().parenttutorial->activeSelf());
    EXPECT_EQ(TextOf(Ui().BombText), "2");
    EXPECT_EQ(platform::App::TargetFrameRate(), 30);

    // The second load stands for a player who has spent one grenade and both medical kits. The
    // stored 1 and 0 must survive it instead of being filled up to 2 again.
    Prefs::SetInt("bombshomb", 1);
    Prefs::SetInt("ResetBool", 1);
    Prefs::SetInt("MediaKitsReset", 0);
    Load(0, 0);
    EXPECT_EQ(Prefs::GetInt("bombshomb"), 1);
    EXPECT_EQ(Ui().myGerNde->GetComponent<Firearm>()->ammo, 1);
    EXPECT_EQ(Ui().myResetHealth, 0);
    EXPECT_EQ(TextOf(Ui().ReseThealth), "0");
}

TEST_F(UiManagerTest, WinPaysAndUnlocksOnlyTheHighestUnlockedLevel) {
    // A win raises the unlocked level by one when the level played equals it: 3 of 3 gives 4.
    // Replaying level 2 with 3 unlocked changes nothing and logs no event. The value stops at 60,
    // so winning level 60 leaves it there, also without an event.
    const struct { int campaign, level, unlocked, unlockedAfter; bool event; } cases[] = {
        {0, 3, 3, 4, true},
        {0, 2, 3, 3, false},
        {0, 59, 59, 60, true},
        {0, 60, 60, 60, false},
        {1, 5, 5, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("campaign " + std::to_string(c.campaign) + " level " + std::to_string(c.level));
        const CampaignKeys keys = SavedProgress::KeysOfCampaign(c.campaign);
        Prefs::SetInt(keys.unlocked, c.unlocked);
        // No row plays level 7, so a 7 in the event can come from this key alone. For campaign 0,
        // Load replaces it with the level played.
        Prefs::SetInt("Level", 7);
        Prefs::SetInt("TotalEarning", 1000);
        Load(c.campaign, c.level);
        // Counted after Load, so that events logged while the mission starts stay out of the
        // comparison.
        const std::size_t events = Events().size();
        Ui().BodyShotScore();
        Ui().HeadShotScore();
        Ui().BodyShotScore();
        Ui().SuccessPannel();
        // The two waits bracket the 3 s delay: the panel is still closed at 2.9 s and open at 3.1
        // s.
        Seconds(2.9f);
        EXPECT_FALSE(Ui().CompletePannel->activeSelf());
        Seconds(0.2f);
        EXPECT_TRUE(Ui().CompletePannel->activeSelf());
        EXPECT_FALSE(Ui().PlayerControl->activeSelf());
        EXPECT_EQ(platform::Time::timeScale(), 0.0f);
        EXPECT_EQ(Prefs::GetInt(keys.unlocked), c.unlockedAfter);
        // The reward varies from call to call, so it is read back and the other totals are derived
        // from it. Two body shots and one head shot score 200 + 100, so a reward of 700 makes a
        // level total of 1000 and earnings of 1700.
        const int reward = Ui().MissionCount;
        EXPECT_GE(reward, 500);
        EXPECT_LT(reward, 1500);
        EXPECT_EQ(Prefs::GetInt("TotalEarning"), 1000 + reward);
        EXPECT_EQ(Ui().SuccessCount, 1000 + reward);
        EXPECT_EQ(TextOf(Ui().Bodytext), "200");
        EXPECT_EQ(TextOf(Ui().Headtext), "100");
        EXPECT_EQ(TextOf(Ui().MissionScore), std::to_string(reward));
        EXPECT_EQ(TextOf(Ui().TotalLevelScore), std::to_string(300 + reward));
        // The level text of the event is always campaign 1's key.
        const std::string lvl = c.campaign == 0 ? std::to_string(c.level) : "7";
        std::vector<std::string> expected;
        if (c.event) expected.push_back("level_completed_Success_" + lvl);
        const std::vector<std::string> all = Events();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(events), all.end()), expected);
        // The success panel left the time scale at 0; the next case has a delay of its own to wait
        // for.
        platform::Time::SetTimeScale(1.0f);
    }
}

TEST_F(UiManagerTest, RewardStaysWithinItsRange) {
    Load(0, 0);
    // Both start outside the range of rewards, so the first draw replaces them.
    int low = 2000, high = 0;
    // Calls the delayed half directly, which avoids 400 waits of 3 s. With an even spread over 500
    // to 1499, the chance that no draw falls below 600 is 0.9 to the power 400, so the two spread
    // checks practically cannot fail by bad luck.
    for (int i = 0; i < 400; ++i) {
        Ui().SuccessPannelOnDelay();
        low = std::min(low, Ui().MissionCount);
        high = std::max(high, Ui().MissionCount);
    }
    EXPECT_GE(low, 500);
    EXPECT_LE(high, 1499);
    EXPECT_LT(low, 600);
    EXPECT_GT(high, 1400);
}

TEST_F(UiManagerTest, NextGoesOnOrHomeAfterTheLastLevel) {
    Load(0, 5);
    Ui().NextLevelButton();
    // The new level is stored before the reload, since the reloaded mission takes its level from
    // the preferences.
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
    Frames(2);
    EXPECT_EQ(Scene(), "Mission1");
    EXPECT_EQ(Objectives().currentLevel, 6);
    EXPECT_EQ(Events().back(), "level_started_GamePlay_1stMissoin_6");
    // The reloaded mission logs its own start event last, so the button's event has to be searched
    // for among the earlier ones.
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_started_CompleteNextBtn_6"), events.end());

    // After level 59 there is no next one: Level stays at 59 instead of becoming 60, and the menu
    // is loaded. The button's event is still logged, with the unchanged number.
    Load(0, 59);
    Ui().NextLevelButton();
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(Prefs::GetInt("Level"), 59);
    EXPECT_EQ(Events().back(), "level_started_CompleteNextBtn_59");
}

TEST_F(UiManagerTest, NoGoesToTheMenuWithTheShopFlag) {
    Load(0, 2);
    Ui().ProceedNo();
    // The flag is static, so it outlives the controller when the scene changes and the menu can
    // still read it.
    EXPECT_TRUE(UiManager::nextclick);
    EXPECT_EQ(Events().back(), "level_started_Success_ModeChange");
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(UiManagerTest, FailureOpensThreeSecondsAfterDeath) {
    Prefs::SetInt("Level", 4);
    Load(0, 4);
    // Enough damage to kill. The death starts the 3 s wait, so the panel is closed at 2.9 s and
    // open at 3.1 s.
    Ui().Player->GetComponent<PlayerAvatar>()->ApplyDamage(1000.0f);
    Seconds(2.9f);
    EXPECT_FALSE(Ui().FailPannel->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(Ui().FailPannel->activeSelf());
    EXPECT_FALSE(Ui().PlayerControl->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(Events().back(), "level_failed_Fail_4");
}

TEST_F(UiManagerTest, TheMissionStateKeepsTheFirstOutcomeAndTellsTheScene) {
    using Step = std::function<void(UiManagerTest&)>;
    // The cases run on campaign 0, level 0, where three kills are enough to win.
    const Step win = [](UiManagerTest& t) { t.KillEnemies(3); };
    const Step die = [](UiManagerTest& t) { t.Ui().Player->GetComponent<PlayerAvatar>()->ApplyDamage(1e6f); };
    const Step timeUp = [](UiManagerTest& t) { t.Ui().OnTimesUp(); };
    const Step escape = [](UiManagerTest& t) { t.Ui().MissionEscaped(); };
    // Goes through the clock component instead of calling ResumeAfterExtraTime, so the link
    // between the two is covered as well.
    const Step extraTime = [](UiManagerTest& t) {
        platform::Object& clock = platform::CreateObject("Clock");
        clock.AddComponent<TimeController>().starton_failtime();
    };
    // The told column lists the announced changes in order, not the steps taken. A win followed by
    // a death announces Won alone, while extra time announces a return to Playing, after which a
    // new outcome can be decided.
    const struct {
        const char* name;
        std::vector<Step> steps;
        MissionState state;
        std::vector<MissionState> told;
    } cases[] = {
        {"nothing yet", {}, MissionState::Playing, {}},
        {"last kill", {win}, MissionState::Won, {MissionState::Won}},
        {"death", {die}, MissionState::FailedByDeath, {MissionState::FailedByDeath}},
        {"clock", {timeUp}, MissionState::FailedByTime, {MissionState::FailedByTime}},
        {"death after the win", {win, die}, MissionState::Won, {MissionState::Won}},
        {"win after the death", {die, win}, MissionState::FailedByDeath, {MissionState::FailedByDeath}},
        {"escape", {escape}, MissionState::Won, {MissionState::Won}},
        {"clock after the escape", {escape, timeUp}, MissionState::Won, {MissionState::Won}},
        {"escape after the death", {die, escape}, MissionState::FailedByDeath, {MissionState::FailedByDeath}},
        {"extra time", {timeUp, extraTime}, MissionState::Playing, {MissionState::FailedByTime, MissionState::Playing}},
        {"extra time after a death changes nothing",
         {die, extraTime},
         MissionState::FailedByDeath,
         {MissionState::FailedByDeath}},
        {"clock, extra time, win",
         {timeUp, extraTime, win},
         MissionState::Won,
         {MissionState::FailedByTime, MissionState::Playing, MissionState::Won}},
    };
    for (const auto& c : cases) {
        Load(0, 0);
        std::vector<MissionState> told;
        // Subscribed after Load, so the listener lives in the new scene and hears just the changes
        // caused by the steps.
        platform::SceneEvents::Subscribe<MissionResultEvent>(
            platform::CreateObject("Listener").AddComponent<platform::testing::Recorder>(),
            [&](const MissionResultEvent& e) {
                told.push_back(e.state);
                EXPECT_EQ(e.state, UiManager::State()) << "the state is set before the scene is told";
            });
        for (const Step& step : c.steps) step(*this);
        EXPECT_EQ(UiManager::State(), c.state) << c.name;
        // Reads the private state through its described property, where scripts and the debug
        // overlay see it as a name instead of a number.
        EXPECT_EQ(UiManager::StaticType().FindField("missionState")->get(Ui()).AsString(),
                  std::string(MissionStateName(c.state)))
            << c.name;
        EXPECT_EQ(told, c.told) << c.name;
    }
    // The last case ended as Won, so Playing here shows that the outcome does not outlast its
    // mission.
    platform::Engine::Get().LoadSceneNow(1);
    EXPECT_EQ(UiManager::State(), MissionState::Playing) << "no mission loaded";
}

TEST_F(UiManagerTest, ADeathAfterTheEscapeOpensNoFailurePanelAndKeepsTheGameRunning) {
    Load(0, 1);
    Ui().MissionEscaped();
    Ui().Player->GetComponent<PlayerAvatar>()->ApplyDamage(1e6f);
    Frames(150);  // past the failure panel's 3 s delay
    EXPECT_FALSE(Ui().FailPannel->activeSelf());
    // Opening the failure panel would have stopped time, so a scale of 1 shows that the delayed
    // part did not run either.
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(UiManager::State(), MissionState::Won);
}

TEST_F(UiManagerTest, TimesUpFailsAtOnce) {
    Load(0, 1);
    // Unlike a death, running out of time has no 3 s wait: the panel is checked without a frame in
    // between.
    Ui().OnTimesUp();
    EXPECT_TRUE(Ui().FailPannel->activeSelf());
    EXPECT_FALSE(Ui().PlayerControl->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
}

TEST_F(UiManagerTest, RestartReplaysTheCampaignLevel) {
    // A decoy: campaign index 1 keeps its level under Level1, so a restart that used Level would
    // come back as 9 instead of 3.
    Prefs::SetInt("Level", 9);
    Load(1, 3);
    platform::Object* npc = platform::FindWithTag("NPC");
    ASSERT_NE(npc, nullptr);
    Ui().RestartButton();
    // Read before the next frame, because the button hides the characters at once while the reload
    // comes later and replaces the scene's objects.
    EXPECT_FALSE(npc->activeSelf());
    EXPECT_FALSE(Objectives().npcParent->activeSelf());
    EXPECT_EQ(Events().back(), "level_started_Restart_2ndMissoin_3");
    Frames(2);
    EXPECT_EQ(Scene(), "Mission1");
    EXPECT_EQ(Objectives().currentLevel, 3);
}

TEST_F(UiManagerTest, PauseSelectionAndHome) {
    Load(0, 0);
    Ui().PauseButton();
    EXPECT_TRUE(Ui().PausePannel->activeSelf());
    EXPECT_FALSE(Ui().Map->activeSelf() || Ui().MapPlayer->activeSelf() || Ui().PlayerControl->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    Ui().ResumeButton();
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Ui().PausePannel->activeSelf());  // the pause dialog closes itself
    EXPECT_EQ(Events().back(), "level_started_resumebtn_0");

    Ui().SelctionPanel();
    EXPECT_TRUE(Ui().selectionPanel->activeSelf());
    EXPECT_FALSE(Ui().arracontrols[0]->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    Ui().crossbutton();
    EXPECT_FALSE(Ui().selectionPanel->activeSelf());
    EXPECT_TRUE(Ui().arracontrols[1]->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);

    platform::Object* npc = platform::FindWithTag("NPC");
    // Imitates leaving from a paused game. The scale is global, so HomeButton has to restore it or
    // the menu would start with time stopped.
    platform::Time::SetTimeScale(0.0f);
    Ui().HomeButton();
    EXPECT_FALSE(npc->activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(UiManagerTest, MedicalKits) {
    Load(0, 0);
    PlayerAvatar& avatar = *Ui().Player->GetComponent<PlayerAvatar>();
    avatar.ApplyDamage(60.0f);
    Ui().ResetHealth();
    // A kit sets the hit points to 3000 whatever was left; it does not add to them.
    EXPECT_EQ(avatar.hitPoints, 3000.0f);
    EXPECT_EQ(Prefs::GetInt("MediaKitsReset"), 1);
    EXPECT_EQ(UiManager::resethealt, 1);
    // The first kit left one. The second press spends it, and the third finds none and must leave
    // the count at 0, not -1.
    Ui().ResetHealth();
    Ui().ResetHealth();
    EXPECT_EQ(Prefs::GetInt("MediaKitsReset"), 0);
    EXPECT_EQ(Prefs::GetInt("ResetBool"), 1);
}

TEST_F(UiManagerTest, ShotPopUpsAndPickedUpGuns) {
    // Both guns are stored, yet just the M4 button may show; the MP5 button stays hidden while M4
    // is there.
    Prefs::SetInt("M4", 3);
    Prefs::SetInt("MP5", 3);
    Load(0, 0);
    Frames(1);
    EXPECT_TRUE(Ui().EnemyGun[0]->activeSelf());
    EXPECT_FALSE(Ui().EnemyGun[1]->activeSelf());
    Ui().HeadShotScore();
    Seconds(1.0f);
    Ui().BodyShotScore();
    // At this check the head shot is 2.6 s old and the body shot 1.6 s, and both pop-up objects
    // must be hidden.
    Seconds(1.6f);  // the first pop-up timer has run out
    EXPECT_FALSE(Ui().hitText->activeSelf());
    EXPECT_FALSE(Ui().ScoreText->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Head"), 100);
    EXPECT_EQ(Prefs::GetInt("Body"), 100);
}

TEST_F(UiManagerTest, ShowAndClearUi) {
    Load(0, 0);
    // Opened by hand to give ClearUi something to close. ShowUi must then bring back the map and
    // controls but not this panel.
    Ui().CompletePannel->SetActive(true);
    Ui().ClearUi();
    EXPECT_FALSE(Ui().CompletePannel->activeSelf() || Ui().Map->activeSelf() || Ui().PlayerControl->activeSelf());
    Ui().ShowUi();
    EXPECT_TRUE(Ui().Map->activeSelf() && Ui().PlayerControl->activeSelf());
    EXPECT_FALSE(Ui().CompletePannel->activeSelf());
}

TEST(CustomAnalyticsNames, BlanksAreReplacedOnlyInFailedAndCompleted) {
    // A started name keeps its blanks and still gets the separator before an empty level, hence
    // the blank followed by an underscore.
    EXPECT_EQ(CustomAnalytics::StartedName("Play ", ""), "level_started_Play _");
    EXPECT_EQ(CustomAnalytics::StartedName("_Resume", ""), "level_started__Resume_");
    EXPECT_EQ(CustomAnalytics::FailedName("Fail now", "3"), "level_failed_Fail_now_3");
    EXPECT_EQ(CustomAnalytics::CompletedName("a b c", "10"), "level_completed_a_b_c_10");
    // Capture has to be on before the calls. The logged text is checked separately from the
    // recorded name because they differ: the log line has no underscore between level_started and
    // GamePlay.
    platform::Log::StartCapture();
    CustomAnalytics::logLevelStarted("GamePlay_1stMissoin", "2");
    EXPECT_TRUE(platform::Analytics::WasRecorded("level_started_GamePlay_1stMissoin_2"));
    EXPECT_TRUE(platform::Log::CapturedContains("level  GamePlay_1stMissoin"));
    EXPECT_TRUE(platform::Log::CapturedContains("Analytics: level_startedGamePlay_1stMissoin_2"));
    EXPECT_TRUE(platform::Log::CapturedContains("Analytics: logLevelStarted:GamePlay_1stMissoin:2"));
    CustomAnalytics::logLevelFailed("Fail x", "2");
    EXPECT_TRUE(platform::Log::CapturedContains("Analytics: level_failed_Fail_x_2"));
    platform::Log::StopCapture();
}

}  // namespace
