#pragma once
// What every game-layer test fixture starts from: a clean engine, clock and store per test, scene
// building through a two-scene build list ("MainMenu", "Mission1"), and frame stepping.
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class GameTestFixture : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 30.0f;

    platform::testing::EngineFixtureReset engineReset;

    void SetUp() override {
        platform::Time::Reset();
        platform::Time::SetTimeScale(1.0f);
        platform::Prefs::Close();
    }
    void TearDown() override {
        platform::Engine::Get().Reset();
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
    }

    // Build index 0 is "MainMenu", 1 "Mission1"; loads `index` at once.
    static void LoadScenes(std::function<void(platform::Scene&)> menu, std::function<void(platform::Scene&)> mission,
                           int index) {
        platform::Engine::Get().SetBuildList({{"MainMenu", std::move(menu)}, {"Mission1", std::move(mission)}});
        platform::Engine::Get().LoadSceneNow(index);
    }
    static void Empty(platform::Scene&) {}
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
