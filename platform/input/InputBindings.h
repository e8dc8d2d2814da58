#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Control names: "key:" + the key's name ("key:W", "key:Space", "key:Left Shift"), "mouse:left",
// "mouse:right", "mouse:middle", "mouse:wheelup" and "mouse:wheeldown" (one press per notch), "pad:" + a controller button ("pad:a", "pad:start", "pad:dpleft",
// "pad:leftshoulder") or trigger ("pad:lefttrigger", "pad:righttrigger", pressed past half travel),
// and "touch:" + an action for the on-screen buttons.
struct ButtonBinding {
    std::string control;
    std::string action;
};

// A held digital control adds `scale` to an axis ("key:W" -> moveY +1); an analog control
// ("pad:leftx", "pad:lefty", "pad:rightx", "pad:righty", value -1..1, y down as the stick reports)
// adds value * scale.
struct AxisBinding {
    std::string control;
    std::string axis;
    float scale = 1;
};

// Which control drives which action. Several controls may drive one action; it stays held while any does.
class InputBindings {
public:
    std::vector<ButtonBinding> buttons;
    std::vector<AxisBinding> axes;

    static InputBindings KeyboardMouse();
    static InputBindings Controller();
    static InputBindings Defaults(); // both tables

    void Bind(std::string control, std::string action);
    void BindAxis(std::string control, std::string axis, float scale);
    void Unbind(std::string_view control); // drops every binding of the control
    std::vector<std::string> ActionsOf(std::string_view control) const;
    std::vector<std::string> ControlsOf(std::string_view action) const;
};

} // namespace platform
