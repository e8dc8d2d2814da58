#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// Named input actions and axes as the game reads them during a frame.
//
// Producers (the SDL input backend, the scenario runner) call Press/Release/SetAxis between
// frames; the game reads IsHeld/WasPressed/WasReleased/Axis during the frame; the main loop
// calls EndFrame() after the frame so that "pressed/released this frame" lasts exactly one
// frame. A press and a release that arrive before the same frame are both seen as edges.
class InputState {
public:
    // Action and axis names the game uses.
    static constexpr std::string_view kUse = "use";
    static constexpr std::string_view kFire = "fire";
    static constexpr std::string_view kMoveX = "moveX";      // -1 (left) .. 1 (right)
    static constexpr std::string_view kMoveY = "moveY";      // -1 (back) .. 1 (forward)
    static constexpr std::string_view kLookYaw = "lookYaw";  // degrees this frame
    static constexpr std::string_view kLookPitch = "lookPitch";
    static constexpr std::string_view kJump = "jump";
    static constexpr std::string_view kCrouch = "crouch";
    static constexpr std::string_view kProne = "prone";
    static constexpr std::string_view kSprint = "sprint";
    static constexpr std::string_view kLeanLeft = "lean left";
    static constexpr std::string_view kLeanRight = "lean right";
    static constexpr std::string_view kReload = "reload";
    static constexpr std::string_view kGrenade = "grenade";
    static constexpr std::string_view kZoom = "zoom";
    static constexpr std::string_view kPause = "pause";
    // Weapon choice: "weapon 1" .. "weapon 9" pick by number, the other two step through.
    static constexpr std::string_view kWeaponNext = "next weapon";
    static constexpr std::string_view kWeaponPrevious = "previous weapon";
    static constexpr int kWeaponSlots = 9;
    static std::string WeaponSlotAction(int number) { return "weapon " + std::to_string(number); }
    // The UI pointer (left mouse button or a finger outside the on-screen controls) and its
    // position in window pixels from the top-left.
    static constexpr std::string_view kPointer = "pointer";
    static constexpr std::string_view kPointerX = "pointerX";
    static constexpr std::string_view kPointerY = "pointerY";

    // The process-wide state the game reads.
    static InputState& Main();

    void Press(std::string_view action);
    void Release(std::string_view action);
    void SetAxis(std::string_view axis, float value);

    bool IsHeld(std::string_view action) const;
    bool WasPressed(std::string_view action) const;   // went down since the last EndFrame
    bool WasReleased(std::string_view action) const;  // went up since the last EndFrame
    float Axis(std::string_view axis) const;          // 0 when never set

    // Text typed since the last EndFrame (UTF-8), for input fields.
    void AppendText(std::string_view utf8);
    const std::string& Text() const { return text; }

    void EndFrame();
    void Clear();

    struct Action {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool operator==(const Action&) const = default;
    };
    // Everything as it stands, for recording runs; SetAction restores an action's flags exactly
    // (a replay), where Press and Release would derive the edges.
    const std::map<std::string, Action, std::less<>>& Actions() const { return actions; }
    const std::map<std::string, float, std::less<>>& Axes() const { return axes; }
    void SetAction(std::string_view action, Action state);
    void SetText(std::string_view utf8) { text = utf8; }

private:
    const Action* Find(std::string_view action) const;

    std::map<std::string, Action, std::less<>> actions;
    std::map<std::string, float, std::less<>> axes;
    std::string text;
};

}  // namespace platform
