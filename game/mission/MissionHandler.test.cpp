/*
 * Checks which enemies MissionHandler creates, and where, on fresh and saved runs. BuildSpawner
 * fills a scene with three templates and their spawn points and reports the objects through
 * `current`; the fixture then loads, steps once and reads the names found under the NPC parent.
 * Stored markers must be in place before the load, because the handler reads them when it starts.
 */
#include "game/mission/MissionHandler.h"

#include "game/mission/MissionTesting.h"
#include "game/saved/SavedProgress.h"

#include <glm/gtc/quaternion.hpp>

using platform::Object;
using platform::Scene;

namespace {

// Three enemy templates under an inactive holder, each with its own spawn point.
struct Spawner {
    MissionHandler* handler = nullptr;
    Object* npcParent = nullptr;
    std::vector<Object*> points;
};
// Lets BuildSpawner, a plain function without access to the fixture, hand back what it made. It
// must point at a Spawner before LoadMission runs the builder.
Spawner* current = nullptr;

void BuildSpawner(Scene& s) {
    Object& templates = s.CreateObject("Templates");
    // Only the holder is switched off; the templates stay active in themselves, so a copy placed
    // under the active NPC parent comes out active.
    templates.SetActive(false);
    Object& npcs = s.CreateObject("NPCs");
    // Far from the spawn points, so a copy whose position was taken relative to its parent would
    // be 100 units off in x.
    npcs.transform().SetPosition({100.0f, 0.0f, 0.0f});
    Object& spawner = s.CreateObject("Spawner");
    auto& handler = spawner.AddComponent<MissionHandler>();
    handler.npcParent = &npcs;
    const char* names[] = {"Guard", "Sniper", "Captain"};
    for (int i = 0; i < 3; ++i) {
        Object& enemy = s.CreateObject(names[i], &templates);
        enemy.tag = "NPC";
        Object& point = s.CreateObject(std::string("Spawn") + names[i]);
        // Gives x = 0, 5 and 10 at z = 2, so a mix-up of indices shows in the position.
        point.transform().SetPosition({float(i) * 5.0f, 0.0f, 2.0f});
        point.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        handler.enemies.emplace_back(&enemy);
        handler.spawnPoints.emplace_back(&point);
        current->points.push_back(&point);
    }
    current->handler = &handler;
    current->npcParent = &npcs;
}

class MissionHandlerTest : public MissionTest {
protected:
    Spawner spawner;
    void LoadAndRun() {
        current = &spawner;
        LoadMission(BuildSpawner);
        Step();
    }
    std::vector<std::string> CreatedNames() const {
        std::vector<std::string> out;
        // Children are listed in the order they were added, which lets the tests compare creation
        // order as well as names.
        for (int i = 0; i < spawner.npcParent->childCount(); ++i) out.push_back(spawner.npcParent->GetChild(i)->name);
        return out;
    }
};

TEST_F(MissionHandlerTest, FreshRunCreatesEveryTemplateAtItsSpawnPointUnderTheNpcParent) {
    platform::Prefs::SetInt("Guard", 6676);  // a kill key without a saved run changes nothing
    LoadAndRun();
    ASSERT_EQ(CreatedNames(), (std::vector<std::string>{"Guard(Clone)", "Sniper(Clone)", "Captain(Clone)"}));
    for (int i = 0; i < 3; ++i) {
        Object& copy = *spawner.npcParent->GetChild(i);
        const glm::vec3 p = copy.transform().position();
        EXPECT_NEAR(p.x, i * 5.0f, 1e-4f);
        EXPECT_NEAR(p.z, 2.0f, 1e-4f);
        EXPECT_NEAR(copy.transform().eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_TRUE(copy.activeInHierarchy());
    }
    EXPECT_TRUE(platform::Log::CapturedContains("Init player"));
}

TEST_F(MissionHandlerTest, SavedRunLeavesOutTheEnemiesKilledInIt) {
    struct Case {
        std::vector<std::string> killed;
        std::vector<std::string> created;
    };
    const Case cases[] = {
        {{}, {"Guard(Clone)", "Sniper(Clone)", "Captain(Clone)"}},
        {{"Sniper"}, {"Guard(Clone)", "Captain(Clone)"}},
        {{"Guard", "Sniper", "Captain"}, {}},
    };
    for (const Case& c : cases) {
        platform::Prefs::Close();
        // Drops the pointers into the previous case's scene; `points` would otherwise grow by
        // three with each load.
        spawner = {};
        SavedProgress::SetMarker(SavedProgress::SavedRunKey("Mission1"));
        // The key is made from the copy's name, as a real kill does it, so the test also covers
        // the step from "Sniper(Clone)" back to "Sniper".
        for (const auto& name : c.killed) SavedProgress::SetMarker(SavedProgress::KillKey(name + "(Clone)"));
        LoadAndRun();
        EXPECT_EQ(CreatedNames(), c.created) << c.killed.size() << " killed";
        EXPECT_TRUE(platform::Log::CapturedContains("load Game"));
    }
}

TEST_F(MissionHandlerTest, TheSavedRunKeyFollowsTheMissionName) {
    // A handler that ignored this name would find Mission1Saved, leave out the stored Guard and
    // create two enemies instead of three.
    MGameManager::Instance().missionName = "Harbour";
    SavedProgress::SetMarker("Mission1Saved");
    SavedProgress::SetMarker("Guard");
    LoadAndRun();
    EXPECT_EQ(CreatedNames().size(), 3u) << "Mission1Saved is not this mission's saved run";
}

TEST_F(MissionHandlerTest, AnEnemyWithoutASpawnPointIsReportedAndLeftOut) {
    // This test brings its own builder and so does the work of LoadAndRun by hand.
    current = &spawner;
    LoadMission([](Scene& s) {
        BuildSpawner(s);
        // Leaves three templates and two points. Index 2, the Captain, has none, and the logged
        // number is that zero-based index.
        current->handler->spawnPoints.pop_back();
    });
    Step();
    EXPECT_EQ(CreatedNames(), (std::vector<std::string>{"Guard(Clone)", "Sniper(Clone)"}));
    EXPECT_TRUE(platform::Log::CapturedContains("no spawn point 2"));
}

} // namespace
