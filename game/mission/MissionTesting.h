#pragma once
// Test support for the mission components: a clean engine, clock, store and process-wide mission
// state per test, a build list with "MainMenu" and a "Mission1" built by the test, and frame
// stepping by game time.
#include "game/GameTestFixture.h"
#include "game/frontend/LevelSelection.h"
#include "game/mission/MGameManager.h"
#include "platform/core/Log.h"
class MissionTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::Log::StartCapture();
        platform::Log::ClearCapture();
        MGameManager& game = MGameManager::Instance();
        game.numberOfTargets = 2;
        game.missionNumber = 0;
        game.isReady = false;
        game.missionName = "Mission1";
        LevelSelection::Mission = true;
        LevelSelection::Mission1 = LevelSelection::Mission2 = LevelSelection::Mission3 = false;
    }
    void TearDown() override {
        GameTestFixture::TearDown();
        platform::Log::StopCapture();
    }

    // Loads "Mission1" built by `build` (build index 1; index 0 is an empty "MainMenu").
    void LoadMission(std::function<void(platform::Scene&)> build) { LoadScenes(Empty, std::move(build), 1); }
};
