#pragma once
// Test support for the front-end components: a clean engine, clock, store, analytics and
// front-end statics per test, a build list whose "MainMenu" the test builds and an empty
// "Mission1", and frame stepping.
#include "game/GameTestFixture.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/fill.h"
#include "game/mission/UiManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioListener.h"
class FrontendTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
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

    // Loads "MainMenu" built by `build` (build index 0; index 1 is an empty "Mission1").
    void LoadMenu(std::function<void(platform::Scene&)> build) { LoadScenes(std::move(build), Empty, 0); }
};
