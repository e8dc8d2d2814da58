#pragma once
// Test support for the mission components: a clean engine, clock, store and process-wide mission
// state per test, a build list with "MainMenu" and a "Mission1" built by the test, and frame
// stepping by game time.
#include "game/frontend/LevelSelection.h"
#include "game/mission/MGameManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>

class MissionTest : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 30.0f;

    platform::testing::EngineFixtureReset engineReset;

    void SetUp() override {
        platform::Time::Reset();
        platform::Time::SetTimeScale(1.0f);
        platform::Prefs::Close();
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
        platform::Engine::Get().Reset();
        platform::Log::StopCapture();
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
    }

    // Loads "Mission1" built by `build` (build index 1; index 0 is an empty "MainMenu").
    void LoadMission(std::function<void(platform::Scene&)> build) {
        platform::Engine::Get().SetBuildList({{"MainMenu", [](platform::Scene&) {}}, {"Mission1", std::move(build)}});
        platform::Engine::Get().LoadSceneNow(1);
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::Get().Frame(frame);
    }
    // Frames until `seconds` of frame time have run (whatever the time scale).
    static void Run(double seconds) {
        const double end = platform::Time::unscaledTime() + seconds - frame * 0.5;
        while (platform::Time::unscaledTime() < end) platform::Engine::Get().Frame(frame);
    }
    static std::string SceneName() { return platform::Engine::Get().activeScene().name(); }
};
