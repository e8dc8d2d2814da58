#pragma once
// A small scene for exercising the scenario runner: a canvas with a title text, a play button
// that opens a panel, a locked button, and a controller with a reference field, operations,
// a game-time clock and a "use" input counter.
//
//   Canvas/Title        TestText "Main Menu"
//   Canvas/PlayButton   TestButton -> opens Canvas/Panel, titles "Clicked N", pref "clicks",
//                       event "button_clicked", log "button clicked N"
//   Canvas/LockedButton TestButton, interactable = false
//   Canvas/Panel        TestPanel, starts inactive; child Message (TestText "Welcome")
//   Controller          TestController: FailPannel -> Canvas/Panel, score, elapsed, usedFrames
//
// A second scene, "ScenarioTestNext", holds one object "NextRoot".
#include "platform/scene/Describe.h"

#include <string>

namespace platform {
class Scene;
}

namespace scenariotest {

inline constexpr const char* kSceneName = "ScenarioTest";
inline constexpr const char* kNextSceneName = "ScenarioTestNext";

void BuildScene(platform::Scene& scene);
void BuildNextScene(platform::Scene& scene);

class TestText : public platform::Component {
    BL_COMPONENT(TestText)
public:
    std::string text;
};

class TestPanel : public platform::Component {
    BL_COMPONENT(TestPanel)
public:
    int opened = 0;
    void OnEnable() override { ++opened; }
};

class TestButton : public platform::Component {
    BL_COMPONENT(TestButton)
public:
    bool interactable = true;
    platform::Ref<platform::Object> panel;
    platform::Ref<TestText> label;
    int clicks = 0;
    void Click();
};

class TestController : public platform::Component {
    BL_COMPONENT(TestController)
public:
    platform::Ref<platform::Object> FailPannel;
    int score = 0;
    float elapsed = 0.0f;  // scaled seconds of per-frame steps
    int usedFrames = 0;    // frames with "use" held
    void AddScore(int points) { score += points; }
    void Pause();
    void Resume();
    void Quit();
    void OnUpdate() override;
};

}  // namespace scenariotest
