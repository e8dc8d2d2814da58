#pragma once
// Keyboard and controller navigation of the menu: the arrows (or the pad's cross) move a focus
// frame to the nearest reachable button in that direction, Enter (pad A) presses it through the
// pointer routing, so a covered or hidden button cannot be pressed either, and Escape (pad B)
// presses the first reachable button of `backButtons`. On a slider, left and right move its value.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>
#include <vector>

class MenuNavigator : public platform::Component {
    BL_COMPONENT(MenuNavigator)
public:
    // Input actions the navigator reads (bound to keys and pad buttons by the scene builder).
    static constexpr std::string_view kUp = "ui up";
    static constexpr std::string_view kDown = "ui down";
    static constexpr std::string_view kLeft = "ui left";
    static constexpr std::string_view kRight = "ui right";
    static constexpr std::string_view kSubmit = "ui submit";
    static constexpr std::string_view kCancel = "ui cancel";

    platform::Ref<platform::ui::RectTransform> focusFrame;    // drawn around the focused widget
    std::vector<platform::Ref<platform::Object>> backButtons; // Escape presses the first reachable

    void OnUpdate() override;

    // "up", "down", "left", "right", "enter" or "escape", as the keys do. False when nothing
    // happened (no widget that way, nothing to press).
    bool Navigate(std::string key);
    // The object of the focused widget, or null.
    platform::Object* focused() const;
    std::string focusedPath() const;

    // Whether the pointer would reach this widget at its centre (shown, not covered, interactable).
    static bool Reachable(const platform::ui::Selectable& widget);

private:
    bool Move(glm::vec2 direction);
    bool Press();
    bool Back();
    void PlaceFrame();
    void NavigateOp(std::string key) { Navigate(std::move(key)); }

    platform::Ref<platform::ui::Selectable> focus_;
    glm::vec2 lastCenter_{-1.0f};
};
