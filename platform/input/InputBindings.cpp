/*
 * Builds the default tables that tie control names to action and axis names, and answers lookups
 * in them by linear scan. KeyboardMouse and Controller each fill a fresh object through Bind and
 * BindAxis, and Defaults joins the two with the keyboard rows first. Duplicates are kept, so one
 * control can carry several actions. Lookups return names in row order.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>

#include "platform/input/InputState.h"

namespace platform {

InputBindings InputBindings::KeyboardMouse() {
    InputBindings b;
    using S = InputState;
    const std::pair<const char*, std::string_view> buttons[] = {
        {"key:F", S::kUse},           {"mouse:left", S::kFire},      {"key:Space", S::kJump},
        {"key:C", S::kCrouch},        {"key:Left Ctrl", S::kCrouch}, {"key:Z", S::kProne},
        {"key:Left Shift", S::kSprint}, {"key:Q", S::kLeanLeft},     {"key:E", S::kLeanRight},
        {"key:R", S::kReload},        {"key:G", S::kGrenade},        {"mouse:right", S::kZoom},
        {"key:Escape", S::kPause},    {"key:P", S::kPause},
    };
    for (const auto& [c, a] : buttons) b.Bind(c, std::string(a));
    // Number keys 1 to 9 take the slot actions: n = 3 binds "key:3" to "weapon 3".
    for (int n = 1; n <= S::kWeaponSlots; ++n) b.Bind("key:" + std::to_string(n), S::WeaponSlotAction(n));
    b.Bind("mouse:wheelup", std::string(S::kWeaponPrevious));
    b.Bind("mouse:wheeldown", std::string(S::kWeaponNext));
    const std::tuple<const char*, std::string_view, float> axes[] = {
        {"key:W", S::kMoveY, 1}, {"key:S", S::kMoveY, -1}, {"key:D", S::kMoveX, 1}, {"key:A", S::kMoveX, -1},
        {"key:Up", S::kMoveY, 1}, {"key:Down", S::kMoveY, -1}, {"key:Right", S::kMoveX, 1}, {"key:Left", S::kMoveX, -1},
    };
    // Opposite keys share an axis with opposite signs, so W and S held together add up to 0.
    for (const auto& [c, a, s] : axes) b.BindAxis(c, std::string(a), s);
    return b;
}

InputBindings InputBindings::Controller() {
    InputBindings b;
    using S = InputState;
    const std::pair<const char*, std::string_view> buttons[] = {
        {"pad:y", S::kUse},          {"pad:righttrigger", S::kFire}, {"pad:a", S::kJump},
        {"pad:b", S::kCrouch},       {"pad:dpdown", S::kProne},      {"pad:leftstick", S::kSprint},
        {"pad:dpleft", S::kLeanLeft}, {"pad:dpright", S::kLeanRight}, {"pad:x", S::kReload},
        {"pad:rightshoulder", S::kGrenade}, {"pad:lefttrigger", S::kZoom}, {"pad:start", S::kPause},
        {"pad:dpup", S::kWeaponNext}, {"pad:leftshoulder", S::kWeaponPrevious},
    };
    for (const auto& [c, a] : buttons) b.Bind(c, std::string(a));
    b.BindAxis("pad:leftx", std::string(S::kMoveX), 1);
    // The stick reports y down, so pushing it forward gives -1, and the scale of -1 turns that
    // into moveY +1.
    b.BindAxis("pad:lefty", std::string(S::kMoveY), -1);
    b.BindAxis("pad:rightx", std::string(S::kLookYaw), 1);
    b.BindAxis("pad:righty", std::string(S::kLookPitch), -1);
    return b;
}

InputBindings InputBindings::Defaults() {
    InputBindings b = KeyboardMouse();
    InputBindings c = Controller();
    b.buttons.insert(b.buttons.end(), c.buttons.begin(), c.buttons.end());
    b.axes.insert(b.axes.end(), c.axes.begin(), c.axes.end());
    return b;
}

// Adds a row without looking for an earlier one, so moving a control to another action needs
// Unbind first.
void InputBindings::Bind(std::string control, std::string action) {
    buttons.push_back({std::move(control), std::move(action)});
}

void InputBindings::BindAxis(std::string control, std::string axis, float scale) {
    axes.push_back({std::move(control), std::move(axis), scale});
}

// Matches the whole name in both tables; a control that has no rows changes nothing.
void InputBindings::Unbind(std::string_view control) {
    std::erase_if(buttons, [&](const ButtonBinding& b) { return b.control == control; });
    std::erase_if(axes, [&](const AxisBinding& b) { return b.control == control; });
}

// Returns copies, empty for an unbound control, so the result stays valid if the table changes
// later.
std::vector<std::string> InputBindings::ActionsOf(std::string_view control) const {
    std::vector<std::string> out;
    for (const auto& b : buttons)
        if (b.control == control) out.push_back(b.action);
    return out;
}

// Searches the button rows only, so controls that drive an axis are not found here.
std::vector<std::string> InputBindings::ControlsOf(std::string_view action) const {
    std::vector<std::string> out;
    for (const auto& b : buttons)
        if (b.action == action) out.push_back(b.control);
    return out;
}

} // namespace platform
