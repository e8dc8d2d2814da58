/*
 * Opens the pause panel in a small mission scene and checks what each button does to time, the
 * NPCs, the event log and the loaded scene. The fixture leaves the game paused, so each test
 * begins at the moment a button could be pressed.
 */
#include "game/mission/PauseDialog.h"

#include "game/mission/MissionTesting.h"
#include "game/mission/ObjectiveHandler.h"
#include "platform/analytics/Analytics.h"

#include <algorithm>

using platform::Object;
using platform::Scene;

namespace {

int builds = 0; // how many times "Mission1" was built

// Soldier sits under the NPC parent and Sentry outside it, so both ways of switching NPCs off are
// exercised. The panel starts inactive, which makes its activation in SetUp the event that freezes
// time.
void BuildPause(Scene& s) {
    ++builds;
    Object& npcs = s.CreateObject("NPCs");
    s.CreateObject("Soldier", &npcs).tag = "NPC";
    s.CreateObject("Sentry").tag = "NPC";
    s.CreateObject("Objectives").AddComponent<ObjectiveHandler>().npcParent = &npcs;
    Object& controls = s.CreateObject("Controls");
    Object& panel = s.CreateObject("PausePanel");
    panel.AddComponent<PauseDialog>().control = &controls;
    panel.SetActive(false);
}

class PauseDialogTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        builds = 0;
        platform::Prefs::SetInt("Level", 4);
        LoadMission(BuildPause);
        Step();
        panel().SetActive(true);
    }
    // Looks in the scene active at the time of the call, so after a reload the same path gives the
    // new object. The path must exist, since the result is dereferenced unchecked.
    Object& at(const char* path) { return *platform::Engine::Get().activeScene().FindPath(path); }
    Object& panel() { return at("PausePanel"); }
    PauseDialog& dialog() { return *panel().GetComponent<PauseDialog>(); }
    static std::size_t Count(const std::string& name) {
        const auto& events = platform::Analytics::EventsThisRun();
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
    }
};

TEST_F(PauseDialogTest, OpeningThePanelFreezesTheGame) {
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    const float before = platform::Time::time();
    // One second is run with the scale at 0, so the game clock must not move.
    Run(1.0);
    EXPECT_FLOAT_EQ(platform::Time::time(), before);
}

TEST_F(PauseDialogTest, ResumeRunsTheGameAndClosesThePanel) {
    // The log covers the whole run, so the test compares with an earlier count. The name is
    // level_started_ followed by "_Resume", an underscore and an empty second part, hence the
    // double underscore and the trailing one.
    const std::size_t before = Count("level_started__Resume_");
    dialog().ResumeGame();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(Count("level_started__Resume_"), before + 1);
    EXPECT_EQ(SceneName(), "Mission1");
    EXPECT_EQ(builds, 1);
}

TEST_F(PauseDialogTest, RestartSwitchesTheNpcsOffAndReloadsTheSameLevel) {
    const std::size_t before = Count("level_started__Restart_");
    // The NPC checks come before Step because the old scene is still active then; afterwards the
    // same paths lead to freshly built objects that are on again.
    dialog().RestartGame();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(at("Controls").activeSelf());
    EXPECT_FALSE(at("Sentry").activeSelf());
    EXPECT_FALSE(at("NPCs").activeSelf());
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(Count("level_started__Restart_"), before + 1);
    Step();  // the load happens at the end of the frame
    EXPECT_EQ(SceneName(), "Mission1");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(platform::Prefs::GetInt("Level"), 4);
    EXPECT_TRUE(at("Sentry").activeSelf()) << "a fresh scene";
}

TEST_F(PauseDialogTest, HomeSwitchesTheNpcsOffAndLoadsTheMainMenu) {
    const std::size_t events = platform::Analytics::EventsThisRun().size();
    dialog().Home();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_FALSE(at("Controls").activeSelf());
    EXPECT_FALSE(at("Sentry").activeSelf());
    EXPECT_FALSE(at("NPCs").activeSelf());
    EXPECT_FALSE(panel().activeSelf());
    Step();
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_EQ(platform::Analytics::EventsThisRun().size(), events) << "home logs nothing";
}

} // namespace
