/*
 * Builds small missions from JSON text and checks what the hazard builder leaves in the scene. The
 * fixture makes a bare level object, canvas, player and camera, runs the builder inside the
 * mission load and steps once. The tests then look placements up by name under the level object
 * and compare their positions, headings and references. Settings such as the environment or the
 * data must be changed before Build, because the builder reads them while the scene loads.
 */
#include "content/mission/HazardBuilder.h"

#include "content/ui/UiBuild.h"
#include "game/hazards/AlarmButton.h"
#include "game/hazards/ArrowTest.h"
#include "game/hazards/BombAction.h"
#include "game/hazards/CCTVCamera.h"
#include "game/hazards/CCTVFOV.h"
#include "game/hazards/EdgeClimbTriggerActivate.h"
#include "game/hazards/EscapePoint.h"
#include "game/hazards/FullMapHandler.h"
#include "game/mission/MGameManager.h"
#include "game/mission/MissionTesting.h"
#include "kit/player/EdgeClimbZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using platform::Object;
using platform::Scene;

namespace {

// One level that touches every kind of hazard. CCTV2 has an empty spawn list, which the validator
// refuses, so the arrow aimed at it has no target either. L4BombA names spots for two maps,
// L4BombB names none and Ledge names one for the desert alone, which covers the ways a position
// can be chosen.
const char* kLevel = R"({"levels": [{
  "level": 4, "numberOfTargets": 2,
  "cameras": [{"name": "CCTV1", "position": [8, 0, 4], "yaw": -90, "spawnPoints": [[-3, 0, 30], [3, 0, 30]]},
              {"name": "CCTV2", "position": [-8, 0, 4], "yaw": 90, "mount": "wall", "spawnPoints": []}],
  "alarmSwitches": [{"name": "Switch", "position": [-9, 0, -4], "yaw": 90}],
  "gasVents": [{"name": "Vent", "position": [4, 0, 12]}],
  "bombSites": [{"name": "L4BombA", "position": [12, 0, 26], "progressWidget": "BombProgress",
                 "spots": {"City": "east_ground_floor", "Desert": "env1_fuel_store"}},
                {"name": "L4BombB", "position": [-12, 0, 26], "progressWidget": "BombProgress"}],
  "escapePoints": [{"name": "Helipad", "position": [0, 0, 46]}],
  "edgeClimbs": [{"name": "Ledge", "position": [20, 0, 20], "yaw": 90, "spots": {"Desert": "env1_ledge"}}],
  "arrows": [{"target": "L4BombA"}, {"target": "CCTV2"}]
}]})";

// The references and the parsed data live in the fixture, so they carry over from one Build to the
// next within a test.
class HazardBuilderTest : public MissionTest {
protected:
    HazardSceneRefs refs;
    HazardData data = HazardData::Parse(std::string(kLevel));

    // Loads a fresh scene and builds the given level into it. The level object is named "Level4"
    // whatever number is passed; the number only selects the hazard data.
    void Build(int level) {
        LoadMission([this, level](Scene& s) {
            Object& levels = s.CreateObject("Levels");
            refs.levelObject = &levels.CreateChild("Level4");
            refs.canvas = &uibuild::Canvas(s.CreateObject("Canvas"));
            refs.controls = &uibuild::Panel(*refs.canvas, "PlayerControl");
            Object& player = s.CreateObject("Player");
            player.tag = "Player";
            Object& cam = player.CreateChild("Main Camera");
            cam.AddComponent<platform::Camera>();
            refs.player = &player;
            refs.mainCamera = &cam;
            refs.npcParent = &s.CreateObject("NPCs");
            refs.outro = &s.CreateObject("HelicopterOutro");
            refs.level = level;
            // An anchor away from the origin makes anchored positions differ from world positions,
            // so a mix-up of the two shows in the checks.
            refs.anchor = {100.0f, 0.0f, 0.0f};
            BuildHazards(refs, data);
        });
        Step();
    }
    // Gives the placed hazard, or null if it was left out.
    Object* Placed(const std::string& name) const { return refs.levelObject->FindChild(std::string("Hazards/") + name); }
};

// The data is read once per run; building the level again (a restart, the next level) does not
// print its problems again, nor those of the whole file.
TEST_F(HazardBuilderTest, EachProblemIsLoggedOnceHoweverOftenTheLevelIsBuilt) {
    // Three problems of different reach: a vent at x 99 in level 4, a camera list that is a number
    // in level 5, and an entry that is no level at all.
    data =
        HazardData::Parse(std::string(R"({"levels": [{"level": 4, "gasVents": [{"name": "V", "position": [99, 0, 0]}]},
                                                        {"level": 5, "cameras": 3}, 7]})"));
    ASSERT_EQ(data.problems.size(), 3u);
    // Counts captured log lines that contain the text, so the prefix and the suffix added when
    // logging do not matter.
    auto count = [](const std::string& text) {
        return std::count_if(platform::Log::Captured().begin(), platform::Log::Captured().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // Six builds share one data object, which remembers what it has reported. Replacing the data
    // between rounds would bring the messages back.
    for (int round = 0; round < 3; ++round) {
        Build(4);
        Build(5);
    }
    EXPECT_EQ(count("levels[0].gasVents[0].position: off the level's ground"), 1);
    EXPECT_EQ(count("levels[1].cameras: expected a list"), 1);
    // This entry belongs to no level number, yet it must be logged once as well.
    EXPECT_EQ(count("levels[2].level: missing or not an integer"), 1);
}

// The environment keeps its default, the desert. CCTV1 names no spot, so its point is anchored.
TEST_F(HazardBuilderTest, TheLevelsPlacementsStandAtTheirPointsWiredToTheHud) {
    Build(4);
    // The wall camera without spawn points is left out, with its problem in the log.
    EXPECT_TRUE(platform::Log::CapturedContains(
        "hazards.json: level 4: levels[0].cameras[1].spawnPoints: a camera needs at least one reinforcement spawn point"));
    EXPECT_EQ(Placed("CCTV2"), nullptr);
    Object* camera = Placed("CCTV1");
    // ASSERT ends the test here, before the lines below would follow a null pointer.
    ASSERT_NE(camera, nullptr);
    // Anchor x 100 plus the local x 8 gives 108.
    EXPECT_EQ(camera->transform().position(), glm::vec3(108, 0, 4));
    // The yaw of -90 in the data reads back as 270.
    EXPECT_NEAR(camera->transform().eulerAngles().y, 270.0f, 1e-3f);
    auto* fov = camera->GetComponentInChildren<CCTVFOV>();
    ASSERT_NE(fov, nullptr);
    ASSERT_EQ(fov->alarmedAreaEnemies.size(), 2u);
    EXPECT_EQ(fov->alarmedAreaEnemies[1]->transform().position(), glm::vec3(103, 0, 30));
    // The data names no enemy, so this is the default one.
    EXPECT_EQ(fov->enemy->name, "EnemySoldier");
    auto* body = camera->GetComponentInChildren<CCTVCamera>();
    EXPECT_EQ(body->fov.get(), &fov->object()) << "the copy's references point into the copy";

    Object* prompt = refs.canvas->FindChild(HazardNames::AlarmPrompt);
    // The switch must hold the very prompt the builder put on the canvas, not another object of
    // the same name.
    EXPECT_EQ(Placed("Switch")->GetComponent<AlarmButton>()->alarmButtonImage.get(), prompt);
    EXPECT_FALSE(prompt->activeSelf());

    // Both sites must share one progress bar and one prompt.
    for (const char* site : {"L4BombA", "L4BombB"}) {
        auto* bomb = Placed(site)->GetComponent<BombAction>();
        ASSERT_NE(bomb, nullptr) << site;
        EXPECT_EQ(bomb->actionProgress.get(), refs.canvas->FindChild(HazardNames::BombProgress)) << site;
        EXPECT_EQ(bomb->bombImage.get(), refs.canvas->FindChild(HazardNames::BombPrompt)) << site;
        EXPECT_NE(bomb->actionFillBar.get(), nullptr) << site;
        EXPECT_FALSE(bomb->bombObj->activeSelf()) << site;
    }
    // Two targets wanted and two sites placed, so the smaller of the two is 2.
    EXPECT_EQ(MGameManager::Instance().numberOfTargets, 2);

    auto* escape = Placed("Helipad")->GetComponent<EscapePoint>();
    EXPECT_EQ(escape->missionOutro.get(), refs.outro.get());
    EXPECT_EQ(escape->controls.get(), refs.controls.get());
    EXPECT_EQ(escape->npc.get(), refs.npcParent.get());
    // The helicopter outro waits on that pad.
    EXPECT_EQ(refs.outro->transform().position(), Placed("Helipad")->transform().position());
    EXPECT_NEAR(refs.outro->transform().eulerAngles().y, Placed("Helipad")->transform().eulerAngles().y, 1e-3f);
    EXPECT_NE(Placed("Vent"), nullptr);

    // One arrow under the view, at the bomb site; the arrow at the left-out camera is not made.
    auto arrows = refs.mainCamera->GetComponentsInChildren<ArrowTest>();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->goTarget.get(), Placed("L4BombA"));
}

TEST_F(HazardBuilderTest, APlacementStandsAtItsSpotInTheEnvironmentThatHasOne) {
    refs.environment = "City";
    Build(4);
    Object* site = Placed("L4BombA");
    // The city spot is used as it stands. Were it ignored, the site would be at (112, 0, 26), the
    // anchor plus its local position.
    EXPECT_EQ(site->transform().position(), glm::vec3(26.0f, 0.08f, 5.0f));
    // The data gives this site no yaw, so the 90 degrees come from the spot.
    EXPECT_NEAR(site->transform().eulerAngles().y, 90.0f, 1e-3f);
    // Without a spot for the city the other site keeps its level-local point.
    EXPECT_EQ(Placed("L4BombB")->transform().position(), glm::vec3(88.0f, 0.0f, 26.0f));
}

TEST_F(HazardBuilderTest, ALedgeStandsOnlyWhereItsMapKeepsRoomForIt) {
    refs.environment = "Desert";
    Build(4);
    Object* ledge = Placed("Ledge");
    ASSERT_NE(ledge, nullptr);
    // Again the spot's world position; the anchored point would have been (120, 0, 20).
    EXPECT_EQ(ledge->transform().position(), glm::vec3(-122.0f, 0.0f, 20.0f));
    // The zone waits switched off for the approach volume of the same copy to switch it on.
    auto* approach = ledge->GetComponent<EdgeClimbTriggerActivate>();
    ASSERT_NE(approach, nullptr);
    Object* zone = ledge->FindChild("ClimbZone");
    ASSERT_NE(zone, nullptr);
    // The reference must lead to the collider in this copy of the ledge, not to the one in the
    // prefab it was made from.
    EXPECT_EQ(approach->triggerToActivate.get(), zone->GetComponent<platform::BoxCollider>());
    EXPECT_FALSE(zone->GetComponent<platform::BoxCollider>()->enabled());
    EXPECT_NEAR(zone->GetComponent<EdgeClimbZone>()->LedgeHeight(), 1.5f, 1e-4f);

    // The same data is built again for another map. Other hazards would fall back on their local
    // point here, but a ledge is left out.
    refs.environment = "City";
    Build(4);
    EXPECT_EQ(Placed("Ledge"), nullptr) << "the placement names no spot of the city map";
}

TEST_F(HazardBuilderTest, EveryMissionGetsTheMapAndItsButton) {
    // The data has no level 9, so the hazards root is not created even though the level object
    // exists.
    Build(9);
    EXPECT_EQ(refs.levelObject->FindChild("Hazards"), nullptr);
    Object* map = refs.canvas->FindChild(HazardNames::FullMap);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->activeSelf());
    auto* handler = map->GetComponent<FullMapHandler>();
    EXPECT_EQ(handler->fpsCamera.get(), refs.mainCamera->GetComponent<platform::Camera>());
    EXPECT_EQ(handler->controls.get(), refs.controls.get());
    auto* button = refs.canvas->FindChild(HazardNames::MapButton)->GetComponent<platform::ui::Button>();
    ASSERT_NE(button, nullptr);
    // Runs the click binding directly, which checks that the button reaches the handler's Open
    // method while the map panel is still switched off.
    button->onClick.Invoke();
    EXPECT_TRUE(map->activeSelf());
    // Opening the map hides the controls and turns off the first-person camera.
    EXPECT_FALSE(refs.controls->activeSelf());
    EXPECT_FALSE(refs.mainCamera->GetComponent<platform::Camera>()->enabled());
}

}  // namespace
