#pragma once
// The scenario command "click PATH" over the widget model: it presses and releases the object's
// widget through the pointer routing (UiEvents::Click), so a script fails (exit 1) where a finger
// could not press it: inactive, disabled, not interactable, collapsed or covered. Objects without a
// widget keep the command that was registered before.
namespace platform {
class ScenarioCommands;
}

namespace platform::ui {

class UiScenario {
public:
    // Call after the platform's built-in commands are added.
    static void AddTo(ScenarioCommands& commands);
};

} // namespace platform::ui
