/*
 * Runs the real frame builder as the only scene of a build list, then loads it and advances one
 * frame, so that the spawner has done its work before the checks. The cases cover a scene with no
 * HUD pieces, a saved run in which one guard is already dead, and the overload that takes no enemy
 * list. State reaches the code through the preferences and the engine singleton, so each case sets
 * both up before loading.
 */
#include "content/mission/MissionFrame.h"

#include "game/mission/GameController.h"
#include "game/mission/MGameManager.h"
#include "game/mission/MissionHandler.h"
#include "game/mission/MissionTesting.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using platform::Object;
using platform::Scene;

namespace {

// The names serve as object names and as preference keys. Positions and yaws differ, so a test can
// tell which guard is left.
const std::vector<MissionEnemySpawn> guards = {{"MissionGuard1", {6.0f, 0.0f, 18.0f}, 180.0f},
                                               {"MissionGuard2", {-6.0f, 0.0f, 22.0f}, 90.0f}};

using MissionFrameTest = MissionTest;

// A scene builder that hands over nothing: every missing piece is reported, the frame still runs.
TEST_F(MissionFrameTest, MissingHudPiecesAreReportedAndTheFrameStillRuns) {
    // Empty refs send the builder down each of its error branches.
    platform::Engine::Get().SetBuildList({{"Mission1", [](Scene& s) { BuildMissionFrame(s, MissionRefs{}, guards); }}});
    platform::Engine::Get().LoadSceneNow(0);
    platform::Engine::Get().Frame(1.0f / 30.0f);
    // Fragments of the builder's own error messages; rewording those messages breaks this check.
    for (const char* line : {"no canvas", "no timer bar", "no pause panel", "no briefing text object"})
        EXPECT_TRUE(platform::Log::CapturedContains(line)) << line;
    ASSERT_TRUE(GameController::Instance);
    EXPECT_TRUE(MGameManager::Instance().isReady);
    EXPECT_EQ(platform::Engine::Get().activeScene().roots().front()->name, MissionFrameNames::Spawner)
        << "the spawner runs first";
    // Without an NPC parent the guards stand at the scene's roots.
    EXPECT_NE(platform::Find("MissionGuard1(Clone)"), nullptr);
    EXPECT_NE(platform::Find("MissionGuard2(Clone)"), nullptr);
    // Messages without a dialog are reported, not fatal.
    GameController::Instance->EnableMessageDialog("Picked Up Ammo!");
    EXPECT_TRUE(platform::Log::CapturedContains("no message dialog"));
}

TEST_F(MissionFrameTest, TheMissionsOwnEnemiesStandAtTheirSpawnPointsAndStayDeadInASavedRun) {
    // Both keys are needed before the load: one marks the run as saved, the other marks the first
    // guard as killed.
    platform::Prefs::SetInt("Mission1Saved", 6676);
    platform::Prefs::SetInt("MissionGuard1", 6676);
    MissionRefs refs;
    Object* npcs = nullptr;
    platform::Engine::Get().SetBuildList({{"Mission1", [&](Scene& s) {
                                               npcs = &s.CreateObject("NPCs");
                                               refs.npcParent = npcs;
                                               BuildMissionFrame(s, refs, guards);
                                           }}});
    platform::Engine::Get().LoadSceneNow(0);
    platform::Engine::Get().Frame(1.0f / 30.0f);
    // One child, not two, since the templates sit under their own holder and only the living
    // guard's copy joins the NPCs.
    ASSERT_EQ(npcs->childCount(), 1);
    Object& guard = *npcs->GetChild(0);
    EXPECT_EQ(guard.name, "MissionGuard2(Clone)");
    EXPECT_EQ(guard.tag, "NPC");
    EXPECT_NEAR(guard.transform().position().x, -6.0f, 1e-4f);
    EXPECT_NEAR(guard.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(platform::Log::CapturedContains("load Game"));
}

TEST_F(MissionFrameTest, TheGameAddsNoEnemiesOfItsOwnToTheLevels) {
    MissionRefs refs;
    Object* npcs = nullptr;
    platform::Engine::Get().SetBuildList({{"Mission1", [&](Scene& s) {
                                               npcs = &s.CreateObject("NPCs");
                                               refs.npcParent = npcs;
                                               BuildMissionFrame(s, refs);
                                           }}});
    platform::Engine::Get().LoadSceneNow(0);
    platform::Engine::Get().Frame(1.0f / 30.0f);
    // With an empty list the spawner is still made, but BuildSpawner returns before it creates the
    // template holder.
    EXPECT_EQ(npcs->childCount(), 0);
    EXPECT_EQ(platform::Find(MissionFrameNames::EnemyTemplates), nullptr);
}

} // namespace
