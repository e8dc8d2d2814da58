#pragma once
// Test support for the front-end components: a clean engine, clock, store, analytics and
// front-end statics per test, a build list whose "MainMenu" the test builds and an empty
// "Mission1", and frame stepping.
#include "game/frontend/GunSelection.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/fill.h"
#include "game/mission/UiManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>

class FrontendTest : public ::testing::Test {
protected:
    static constexpr float frame = 1.0f / 30.0f;

    platform::testing::EngineFixtureReset engineReset;

    void SetUp() override {
        platform::Time::Reset();
        platform::Time::SetTimeScale(1.0f);
        platform::Prefs::Close();
        platform::Analytics::OpenInMemory();
        platform::AudioListener::SetVolume(1.0f);
        MMainMenu::isplaybtn = false;
        MMainMenu::activeObjectIdx = 0;
        GunSelection::activeObjectIdx = 0;
        UiManager::nextclick = false;
        fill::run = false;
        LevelSelection::Mission = LevelSelection::Mission1 = LevelSelection::Mission2 = LevelSelection::Mission3 =
            false;
    }
    void TearDown() override {
        platform::Engine::Get().Reset();
        platform::Prefs::Close();
        platform::Time::SetTimeScale(1.0f);
    }

    // Loads "MainMenu" built by `build` (build index 0; index 1 is an empty "Mission1").
    void LoadMenu(std::function<void(platform::Scene&)> build) {
        platform::Engine::Get().SetBuildList({{"MainMenu", std::move(build)}, {"Mission1", [](platform::Scene&) {}}});
        platform::Engine::Get().LoadSceneNow(0);
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::Get().Frame(frame);
    }
    static std::string SceneName() { return platform::Engine::Get().activeScene().name(); }
};
