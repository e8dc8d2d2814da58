#pragma once
// Test support for the UI widgets: a 1280 x 720 screen at scale 1, clean UI events and a captured
// log per test, one scene built by the test, pointer taps and scenario scripts run at 30 frames a
// second.
#include "platform/core/Log.h"
#include "platform/scenario/ScenarioBuiltins.h"
#include "platform/scenario/ScenarioRun.h"
#include "platform/scene/TestComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace platform::ui::testing {

class UiSceneTest : public ::testing::Test {
public:
    // `name` is the scene's name in the build list; `build` fills it on every SetUp.
    UiSceneTest(std::string name, std::function<void(Scene&)> build)
        : sceneName(std::move(name)), buildScene(std::move(build)) {}

    void SetUp() override {
        Canvas::SetScreenSize(1280, 720);
        UiEvents::Main().Reset();
        Engine::Get().SetBuildList({{sceneName, buildScene}});
        Engine::Get().LoadSceneNow(0);
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        UiEvents::Main().Reset();
    }

    Object& Get(const char* path) { return *Engine::Get().activeScene().FindPath(path); }
    void Tap(glm::vec2 p) {
        PointerDown(p);
        PointerUp(p);
    }
    // Runs `script` with the built-in commands, one 1/30 s frame per step; prints go nowhere.
    static ScenarioResult Execute(const ScenarioScript& script) {
        ScenarioCommands commands;
        ScenarioBuiltins::AddTo(commands);
        std::ostringstream out;
        ScenarioRun::Host host;
        host.out = &out;
        host.stepFrame = [] {
            Engine::Get().Frame(1.0f / 30.0f);
            return true;
        };
        ScenarioRun runner(commands, host);
        return runner.Execute(script);
    }

private:
    std::string sceneName;
    std::function<void(Scene&)> buildScene;
    platform::testing::EngineFixtureReset reset;
};

} // namespace platform::ui::testing
