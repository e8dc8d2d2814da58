#include "content/mission/LayoutBuilder.h"

#include "content/levels/AiData.h"
#include "content/maps/MapSpots.h"
#include "content/mission/LevelBuilder.h"
#include "content/mission/PlayerBuilder.h"
#include "content/mission/SoldierBuilder.h"
#include "game/ai/AI.h"
#include "game/mission/ObjectiveHandler.h"
#include "kit/characters/WaypointRoute.h"
#include "kit/pickups/AmmoPickup.h"
#include "kit/pickups/MedKitPickup.h"
#include "kit/pickups/WeaponPickup.h"
#include "platform/app/App.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TempFolder.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

using maps::EnvironmentId;
using platform::Engine;
using platform::Object;

namespace {

// The mission's player, levels and soldiers over a real map (or none), then the layout.
struct LayoutBuilderTest : ::testing::Test {
    // Declared first, so it is constructed before the temporary folder and destroyed after it.
    platform::testing::EngineFixtureReset reset;
    platform::testing::TempFolder data{"layout"};
    LayoutBuilderTest() {
        // The prefs are closed before the data directory changes, so that a store opened earlier
        // is not carried into this test's folder.
        platform::Prefs::Close();
        platform::App::SetDataDir(data.path().string());
        // Set before any Build, because the scene's set-up and the tests read both through Get().
        MissionData::Set(MissionData::Load(BLACKLINE_CONTENT_DATA_DIR));
        AiData::Set(AiData::Load(BLACKLINE_CONTENT_DATA_DIR));
    }
    ~LayoutBuilderTest() override { platform::App::Reset(); }

    // `stored`: the environment's key is set, as the picker does; otherwise none is.
    void Build(EnvironmentId environment, int level, bool withMap, bool stored = true) {
        static EnvironmentId env;
        static int chosen;
        static bool map, inStore;
        env = environment, chosen = level, map = withMap, inStore = stored;
        for (const char* key : {"Desert", "City", "Arabic", "Ship"}) platform::Prefs::SetInt(key, 0);
        if (stored) platform::Prefs::SetInt(maps::EnvironmentName(environment), 1);
        Engine::Get().SetBuildList({{"Mission", [](platform::Scene& s) {
                                         if (map) maps::BuildEnvironment(s, env);
                                         static std::unique_ptr<MissionBuild> build;
                                         build = std::make_unique<MissionBuild>(s, MissionData::Get(), chosen,
                                                                                inStore && env == EnvironmentId::Desert,
                                                                                inStore);
                                         BuildPlayer(*build);
                                         build->npcParent = &s.CreateObject("NPCs");
                                         BuildLevels(*build);
                                         BuildSoldiers(*build);
                                         BuildLayout(*build);
                                     }}});
        Engine::Get().LoadSceneNow(0);
    }
    static Object* Find(const std::string& path) { return Engine::Get().activeScene().FindPath(path.c_str()); }
    // The soldiers among the level's objects, or (`held`) the first objective's soldier templates.
    static std::vector<AI*> Soldiers(int level, bool held = true) {
        std::vector<AI*> out;
        Object* root = Find("Levels/Level" + std::to_string(level) + (held ? "/SoldierTemplates" : ""));
        for (int i = 0; root && i < root->childCount(); ++i)
            if (AI* ai = root->GetChild(i)->GetComponent<AI>()) out.push_back(ai);
        return out;
    }
};

// Level 26 in the city: five soldiers in its Kill objective, waves at the 5th and the 10th kill,
// a kill target of 15; the objectives tracker's points stand at the band's start, posts and wave
// spots, the player at the start; the city route and the pickups.
TEST_F(LayoutBuilderTest, CityLevelStandsAtTheMapsSpots) {
    Build(EnvironmentId::City, 26, true);
    const LayoutData::Planned plan = LayoutData::Get().Plan(EnvironmentId::City, 26, MissionData::Get());
    ASSERT_TRUE(plan.layout) << plan.why;
    const LevelLayout& layout = *plan.layout;
    EXPECT_EQ(layout.soldierCount, MissionData::Get().levels[26]->totalKillCount);
    ObjectiveHandler& tracker = *Find("ObjectiveHandler")->GetComponent<ObjectiveHandler>();
    const Level& level = tracker.AllObjectives[26];
    ASSERT_EQ(level.All.size(), 1u);
    const std::vector<AssociatedObject>& objects = level.All[0].AsociatedObjects;
    ASSERT_EQ(layout.soldiers.size(), objects.size() * 3); // each at its post and both wave spots
    for (const LevelLayout::Soldier& s : layout.soldiers) {
        const AssociatedObject& a = objects[static_cast<std::size_t>(s.object)];
        const Object* point = (s.group == 0 ? a.SpawnPoint : s.group == 1 ? a.Spawnpoint1 : a.Spawnpoint2).get();
        ASSERT_TRUE(point);
        EXPECT_EQ(point->transform().position(), s.at.position) << s.at.spot;
    }
    // The tracker copies each from its template, which stays switched off among the level's objects.
    const std::vector<AI*> templates = Soldiers(26);
    ASSERT_EQ(templates.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i].AObject.get(), &templates[i]->object());
        EXPECT_EQ(templates[i]->object().name, "EnemySoldier");
        EXPECT_FALSE(templates[i]->object().activeInHierarchy());
    }
    EXPECT_TRUE(Soldiers(26, false).empty()) << "no soldiers of the level's own beside the objectives'";
    const glm::vec3 start = maps::Spot(EnvironmentId::City, layout.start.spot)->position();
    EXPECT_EQ(tracker.PlayerSpawnPiont2[26]->transform().position(), start);
    Object* player = Find("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->transform().position(), start);
    // Every patrol of the city takes its route from the objective.
    ASSERT_TRUE(layout.objectiveRoute);
    ASSERT_TRUE(objects.back().waypointPathCity);
    EXPECT_EQ(objects.back().waypointPathCity->object().name, layout.objectiveRoute->spot);
    EXPECT_EQ(objects.back().waypointPathCity->Count(), static_cast<int>(layout.objectiveRoute->points.size()));
    // One pickup object per entry, each of its kind.
    Object* pickups = Find("Levels/Level26/Pickups");
    ASSERT_TRUE(pickups);
    ASSERT_EQ(pickups->childCount(), static_cast<int>(layout.pickups.size()));
    for (int i = 0; i < pickups->childCount(); ++i) {
        Object& p = *pickups->GetChild(i);
        const LayoutPickup& want = layout.pickups[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.transform().position(), want.at.position);
        EXPECT_EQ(p.GetComponent<AmmoPickup>() != nullptr, want.kind == PickupKind::Ammo);
        EXPECT_EQ(p.GetComponent<MedKitPickup>() != nullptr, want.kind == PickupKind::MedKit);
        EXPECT_EQ(p.GetComponent<WeaponPickup>() != nullptr, want.kind == PickupKind::Weapon);
    }
}

// In the town the patrols the soldiers' data names walk the map's routes; the watchers stay put.
TEST_F(LayoutBuilderTest, PatrolsWalkTheMapsRoutes) {
    Build(EnvironmentId::Arabic, 2, true);
    // Copied by value, since the plan it comes from is a temporary that ends with this statement.
    const LevelLayout layout = *LayoutData::Get().Plan(EnvironmentId::Arabic, 2, MissionData::Get()).layout;
    const std::vector<AI*> soldiers = Soldiers(2);
    int patrols = 0;
    for (AI* ai : soldiers) {
        if (!ai->waypointRoute) continue;
        // Repeats the layout's dealing of routes in turn: patrol number modulo the number of
        // routes.
        EXPECT_EQ(ai->waypointRoute->object().name,
                  layout.routes[static_cast<std::size_t>(patrols) % layout.routes.size()].spot);
        EXPECT_EQ(ai->waypointRoute->object().parent()->name, "Routes");
        ++patrols;
    }
    // These two keep the loop from passing on nothing: there must be at least one patrol and at
    // least one soldier without a route.
    EXPECT_GT(patrols, 0);
    EXPECT_LT(patrols, static_cast<int>(soldiers.size()));
}

// The desert keeps the level data's start and spawn points and takes the outpost's route and
// pickups; without the built map nothing moves.
TEST_F(LayoutBuilderTest, DesertKeepsTheLevelDataAndAMaplessSceneKeepsEverything) {
    Build(EnvironmentId::Desert, 12, true);
    const auto& objects =
        Find("ObjectiveHandler")->GetComponent<ObjectiveHandler>()->AllObjectives[12].All[0].AsociatedObjects;
    ASSERT_TRUE(objects.back().waypointPath);
    EXPECT_EQ(objects.back().waypointPath->object().name, "env2_yard_patrol");
    EXPECT_EQ(Find("SpawnPoints/Level12/PlayerStart")->transform().position(),
              MissionData::Get().levels[12]->playerSpawn.position);
    EXPECT_TRUE(Find("Levels/Level12/Pickups"));

    Build(EnvironmentId::City, 26, false);
    EXPECT_FALSE(Find("Levels/Level26/Pickups"));
    EXPECT_FALSE(Find("Layout"));
    const ObjectiveData& first = MissionData::Get().levels[26]->objectives[0];
    EXPECT_EQ(Soldiers(26).size(), first.objects.size());
    EXPECT_EQ(Find("SpawnPoints/Level26/O0E0Start")->transform().position(), first.objects[0].spawnPoint);
}

// With no environment in the store the level's own soldiers stand in its objects at the level
// data's places, and the tracker has no templates to copy.
TEST_F(LayoutBuilderTest, WithNoEnvironmentChosenTheLevelsOwnSoldiersStand) {
    Build(EnvironmentId::Desert, 26, true, /*stored=*/false);
    const std::vector<AI*> own = Soldiers(26, false);
    const LevelData& data = *MissionData::Get().levels[26];
    ASSERT_EQ(own.size(), data.levelObjects.size());
    EXPECT_EQ(own[0]->object().transform().position(), data.levelObjects[0].pose.position);
    EXPECT_FALSE(Find("Levels/Level26/SoldierTemplates"));
}

} // namespace
