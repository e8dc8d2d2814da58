/*
 * Follows an intro through its showings: hidden at load, shown unseen, finished, and shown again.
 * MissionIntro reacts inside SetActive, so the checks come right after it without a step in
 * between.
 */
#include "game/mission/MissionIntro.h"

#include "game/mission/GameController.h"
#include "game/mission/MissionTesting.h"

using platform::Object;
using platform::Scene;

namespace {

// The controller starts the mission at load, which hides the intro; the scene shows it later.
void BuildIntro(Scene& s) {
    Object& controls = s.CreateObject("Controls");
    Object& intro = s.CreateObject("Intro");
    Object& skip = s.CreateObject("Skip", &intro);
    // MissionIntro only ever shows the button, so a hidden start is what makes the first-showing
    // check meaningful.
    skip.SetActive(false);
    intro.AddComponent<MissionIntro>().skipButton = &skip;
    auto& game = s.CreateObject("GameController").AddComponent<GameController>();
    game.controls = &controls;
    game.missionsIntros = {&intro};
}

class MissionIntroTest : public MissionTest {
protected:
    // The path must exist in the active scene. Inactive objects are found too, which the checks on
    // hidden ones need.
    Object& at(const char* path) { return *platform::Engine::Get().activeScene().FindPath(path); }
};

TEST_F(MissionIntroTest, AnIntroSeenBeforeOffersTheSkipButton) {
    LoadMission(BuildIntro);
    Step();
    EXPECT_FALSE(at("Intro").activeSelf()) << "the mission starts at once";
    EXPECT_TRUE(MGameManager::Instance().isReady);

    // The mission start had these on; switching them off lets the later check prove that
    // ActivateMission brings them back.
    at("Controls").SetActive(false);
    at("Intro").SetActive(true);
    EXPECT_FALSE(MGameManager::Instance().isReady);
    EXPECT_FALSE(at("Intro/Skip").activeSelf()) << "first showing: no skip";

    at("Intro").GetComponent<MissionIntro>()->ActivateMission();
    EXPECT_EQ(platform::Prefs::GetInt("IntroMissionOne"), 6676);
    EXPECT_TRUE(MGameManager::Instance().isReady);
    EXPECT_FALSE(at("Intro").activeSelf());
    EXPECT_TRUE(at("Controls").activeSelf());

    at("Intro").SetActive(true);
    EXPECT_TRUE(at("Intro/Skip").activeSelf());
    EXPECT_FALSE(MGameManager::Instance().isReady);
}

TEST_F(MissionIntroTest, TheSeenMarkerIsNamedByTheIntro) {
    LoadMission(BuildIntro);
    Step();
    MissionIntro& intro = *at("Intro").GetComponent<MissionIntro>();
    // Renamed while the intro is hidden, so the next OnEnable already looks for the new marker.
    intro.missionName = "IntroHarbour";
    // A marker under the default name must not make the renamed intro count as seen.
    platform::Prefs::SetInt("IntroMissionOne", 6676);
    at("Intro").SetActive(true);
    EXPECT_FALSE(at("Intro/Skip").activeSelf());
    intro.ActivateMission();
    EXPECT_TRUE(platform::Prefs::HasKey("IntroHarbour"));
}

} // namespace
