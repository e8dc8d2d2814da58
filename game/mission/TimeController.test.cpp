/*
 * Runs the level timer in a scene with a failure panel and a text, and checks the shown time, the
 * expiry report, freezing, extra time and attack mode. Load stores the level number and the time
 * table, builds the scene and steps one frame, so the timer has started and shown its first value
 * when a test begins.
 */
#include "game/mission/TimeController.h"

#include "game/mission/MissionTesting.h"
#include "game/mission/UiManager.h"
#include "platform/ui/Text.h"

using platform::Object;
using platform::Scene;

namespace {

// Passes the table to BuildTimer, which takes only the scene; it must be filled before
// LoadMission.
std::vector<int> allowed; // timeToCompleteLevels of the scene being built

void BuildTimer(Scene& s) {
    Object& fail = s.CreateObject("FailPanel");
    fail.SetActive(false);
    auto& ui = s.CreateObject("UI").AddComponent<UiManager>();
    ui.FailPannel = &fail;
    Object& bar = s.CreateObject("Timerbar");
    auto& text = bar.AddComponent<platform::ui::Text>();
    auto& timer = bar.AddComponent<TimeController>();
    timer.timecounterText = &text;
    timer.timeToCompleteLevels = allowed;
}

class TimeControllerTest : public MissionTest {
protected:
    void Load(int level, std::vector<int> times = {125, 600, 30, 45, 60, 75, 90, 105, 120, 135}) {
        platform::Prefs::SetInt("Level", level);
        allowed = std::move(times);
        LoadMission(BuildTimer);
        Step();
    }
    TimeController& timer() { return *TimeController::Instance; }
    std::string shown() { return timer().timecounterText->text; }
    bool failed() { return platform::Engine::Get().activeScene().FindPath("FailPanel")->activeSelf(); }
};

TEST_F(TimeControllerTest, DisplayGivesMinutesOneLeadingZeroAndSecondsTwoDigits) {
    const struct {
        int minutes, seconds;
        const char* text;
    } cases[] = {{2, 5, "02:05"}, {10, 0, "010:00"}, {0, 0, "00:00"}, {5, 7, "05:07"}, {0, 10, "00:10"}, {1, 59, "01:59"}};
    for (const auto& c : cases) EXPECT_EQ(TimeController::DisplayText(c.minutes, c.seconds), c.text);
}

// Levels 1 and 11 share entry 1, and 0 and 20 share entry 0. The full time is still shown after
// Load's frame because the display is worked out before the subtraction.
TEST_F(TimeControllerTest, LevelTimeIsTheEntryOfTheLevelNumberModuloTen) {
    const struct {
        int level;
        const char* start;
    } cases[] = {{0, "02:05"}, {1, "010:00"}, {11, "010:00"}, {20, "02:05"}, {13, "00:45"}};
    for (const auto& c : cases) {
        platform::Prefs::Close();
        Load(c.level);
        EXPECT_EQ(shown(), c.start) << "level " << c.level;
    }
}

TEST_F(TimeControllerTest, ExpiryReportsTheFailureOnceAndShowsZero) {
    Load(2);  // 30 s
    EXPECT_EQ(shown(), "00:30");
    // Together with the frame in Load this stays just short of 30 s, and the next 0.2 s goes past
    // it.
    Run(29.9);
    EXPECT_FALSE(failed());
    EXPECT_FALSE(TimeController::isTimeOver);
    Run(0.2);
    EXPECT_TRUE(failed());
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_LT(timer().timeLeft(), 0.0f);
    // Counting stops once the time is negative, so it can be at most one frame below zero; the
    // small margin covers rounding.
    EXPECT_GT(timer().timeLeft(), -MissionTest::frame - 1e-4f);
    // The display shows the time at the start of a frame, so the expired value appears one frame
    // later.
    Step();
    EXPECT_EQ(shown(), "00:00");

    // Running on after the report (panel closed by hand) reports nothing more.
    platform::Engine::Get().activeScene().FindPath("FailPanel")->SetActive(false);
    platform::Time::SetTimeScale(1.0f);
    Run(2.0);
    EXPECT_FALSE(failed());
    EXPECT_EQ(shown(), "00:00");
}

TEST_F(TimeControllerTest, AFrozenGameStopsTheClock) {
    Load(0);
    Run(5.5);
    const std::string before = shown();
    // 125 s less about 5.5 s leaves some 119.5 s, shown as 1 minute and 59 seconds.
    EXPECT_EQ(before, "01:59");
    platform::Time::SetTimeScale(0.0f);
    Run(10.0);
    EXPECT_EQ(shown(), before);
    TimeController::isGamePaused = true;
    platform::Time::SetTimeScale(1.0f);
    Run(3.0);
    EXPECT_EQ(shown(), before) << "the pause flag stops it too";
}

TEST_F(TimeControllerTest, ExtensionGivesTenSecondsAndTheNextExpiryFailsAgain) {
    Load(2);
    Run(30.2);
    ASSERT_TRUE(failed());
    // The panel is closed and time restarted by hand, so the later check sees a new failure and
    // not the first one still open.
    platform::Engine::Get().activeScene().FindPath("FailPanel")->SetActive(false);
    platform::Time::SetTimeScale(1.0f);
    timer().starton_failtime();
    EXPECT_FALSE(TimeController::isTimeOver);
    Step();
    EXPECT_EQ(shown(), "00:10");
    Run(9.8);
    EXPECT_FALSE(failed());
    Run(0.3);
    EXPECT_TRUE(failed());
    EXPECT_TRUE(TimeController::isTimeOver);
}

// Attack mode is due when 50 of the 60 s are left; the two runs stop just before and just after
// that point.
TEST_F(TimeControllerTest, AttackModeStartsTenSecondsIntoTheLevel) {
    Load(4);  // 60 s
    EXPECT_FALSE(TimeController::isAttackMode);
    Run(9.8);
    EXPECT_FALSE(TimeController::isAttackMode);
    Run(0.3);
    EXPECT_TRUE(TimeController::isAttackMode);
}

// Level 7 needs entry 7 but the table has two, so the error is logged and the 600 s fallback shows
// as 010:00.
TEST_F(TimeControllerTest, AShortTableIsReportedAndTheLevelGetsTenMinutes) {
    Load(7, {60, 60});
    EXPECT_TRUE(platform::Log::CapturedContains("no time for level entry 7"));
    EXPECT_EQ(shown(), "010:00");
}

} // namespace
