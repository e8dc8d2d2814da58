#pragma once
// A small scene for exercising the scenario runner: a canvas with a title text, a play button
// that opens a panel, a locked button, and a controller with a reference field, operations,
// a game-time clock and a "use" input counter. 1280 x 720 canvas units at scale 1.
//
//   Canvas/Title             Text "Main Menu"
//   Canvas/PlayButton        Button 200 x 80 at the centre; clicks TestController.Play
//   Canvas/LockedButton      Button below it, interactable = false
//   Canvas/Panel             TestPanel, full-screen image drawn over the buttons, starts inactive
//   Canvas/Panel/Message     Text "Welcome"
//   Canvas/Panel/CloseButton Button in the top-right corner; switches the panel off
//   Controller               TestController: FailPannel -> Canvas/Panel, title -> Canvas/Title
//
// TestController.Play opens the panel, titles "Clicked N", adds 1 to the pref "clicks", records
// the event "button_clicked" and logs "button clicked N".
// A second scene, "ScenarioTestNext", holds one object "NextRoot".
#include "platform/scene/Describe.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace platform {
class Scene;
}

namespace scenariotest {

inline constexpr const char* kSceneName = "ScenarioTest";
inline constexpr const char* kNextSceneName = "ScenarioTestNext";

void BuildScene(platform::Scene& scene);
void BuildNextScene(platform::Scene& scene);

class TestPanel : public platform::Component {
    BL_COMPONENT(TestPanel)
public:
    int opened = 0;
    void OnEnable() override { ++opened; }
};

class TestController : public platform::Component {
    BL_COMPONENT(TestController)
public:
    platform::Ref<platform::Object> FailPannel;
    platform::Ref<platform::ui::Text> title;
    int clicks = 0;
    int score = 0;
    std::string note;
    std::vector<int> levels;
    float elapsed = 0.0f;  // scaled seconds of per-frame steps
    int usedFrames = 0;    // frames with "use" held
    void Play();
    void AddScore(int points) { score += points; }
    void SetNote(std::string text) { note = std::move(text); }
    void Pause();
    void Resume();
    void Quit();
    void OnUpdate() override;
};

}  // namespace scenariotest
