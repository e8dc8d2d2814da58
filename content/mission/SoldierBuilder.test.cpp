#include "content/mission/SoldierBuilder.h"

#include "content/GameContent.h"
#include "content/levels/AiData.h"
#include "content/levels/MissionData.h"
#include "game/ai/AI.h"
#include "game/mission/TypingStyle.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/WaypointRoute.h"
#include "platform/nav/NavSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using platform::Engine;
using platform::Prefs;

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 30.0f);
}

struct SoldierBuilderTest : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    SoldierBuilderTest() {
        Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
        content::InstallGameHooks();
        Engine::Get().SetBuildList(content::BuildList());
        MissionData::Set(MissionData::Load(BLACKLINE_CONTENT_DATA_DIR));
        AiData data = AiData::Load(BLACKLINE_CONTENT_DATA_DIR);
        data.CrossCheck(MissionData::Get());
        AiData::Set(std::move(data));
    }
    ~SoldierBuilderTest() override { Prefs::Close(); }
    void Start(int level, const char* environment) {
        for (const char* env : {"Desert", "City", "Arabic", "Ship"}) Prefs::SetInt(env, 0);
        Prefs::SetInt(environment, 1);
        ASSERT_EQ(content::ChooseMission(1, level), "");
        Engine::Get().LoadSceneNow(content::MissionSceneIndex());
        Frames(2);
    }
};

TEST_F(SoldierBuilderTest, TheShippedRolesReadCleanly) {
    EXPECT_TRUE(AiData::Get().problems.empty()) << AiData::Get().problems.front().Text();
    EXPECT_FALSE(AiData::Get().levels.empty());
}

// Every spawn position and waypoint of every level with roles stands on the navmesh of the level
// as the mission builds it (outside the desert, where the level's own soldiers stand).
TEST_F(SoldierBuilderTest, EveryRolePointIsOnTheNavmesh) {
    for (const auto& [level, roles] : AiData::Get().levels) {
        SCOPED_TRACE("level " + std::to_string(level));
        Start(level, "City");
        ASSERT_NE(FactionRegistry::Find(), nullptr);
        const auto problems = AiData::Get().OffMeshProblems(
            level, [](glm::vec3 p) { return AiAnchor(false, {}) + p; },
            [](glm::vec3 p) { return platform::NavSystem::Get().mesh().FindNearest(p, {0.3f, 1.5f, 0.3f}).has_value(); });
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

TEST_F(SoldierBuilderTest, LevelSoldiersGetTheirRolesAndAlliesJoin) {
    Start(2, "Arabic");  // neither desert nor city: the soldiers keep their own routes
    TypingStyle::instace->OkBtn();
    Frames(30);
    std::vector<AI*> soldiers = platform::FindObjectsOfType<AI>();
    ASSERT_FALSE(soldiers.empty());
    int allies = 0;
    for (AI* ai : soldiers) {
        allies += ai->factionNum == 1;
    }
    EXPECT_EQ(allies, 2);
    // The player's auto-shoot may already have dropped the soldier straight ahead.
    for (AI* ai : soldiers)
        if (!ai->GetComponent<HealthComponent>()->IsDead()) {
            EXPECT_GT(ai->SpawnTime(), 0.0f) << ai->object().path() << " found no navmesh";
        }
    // The first objective's first soldier, brought in by the objectives tracker from its template.
    platform::Object* copy = Engine::Get().activeScene().FindPath("EnemySoldier(Clone)");
    ASSERT_NE(copy, nullptr);
    AI* first = copy->GetComponent<AI>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->waypointRoute.get(), nullptr);
    // A patrol keeps its role; the map's layout may lay its route on the map's own.
    EXPECT_GT(first->waypointRoute->Count(), 0);
    EXPECT_FALSE(first->standWatch);
    EXPECT_NE(Engine::Get().activeScene().FindPath("Level2/Ally1"), nullptr);
}

}  // namespace
