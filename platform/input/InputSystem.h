#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputBindings.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchControls.h"

namespace platform {

enum class MouseLook {
    Off,
    Always,           // every mouse movement turns the view (with the cursor captured by the window)
    WhileRightButton, // drag with the right button held; the left button stays free for the UI
};

// Turns device events (keyboard, mouse, fingers, game controllers) into the named actions and axes
// of an InputState, through a binding table and the on-screen touch controls.
// Per frame: BeginFrame(dt), then the window pumps its events into ProcessSdlEvent, then the game
// reads the state, then the main loop calls InputState::EndFrame.
class InputSystem {
public:
    explicit InputSystem(InputState& state = InputState::Main());
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputState& State() { return state; }
    InputBindings& Bindings() { return bindings; }
    TouchControls& Touch() { return touch; }

    // Loads SDL's controller database and opens attached controllers (later ones open on arrival).
    // mappingsFile: an optional extra mapping database in SDL's text format (ignored when absent).
    // True when the video system reports a touch screen (call after the window is open).
    static bool HasTouchScreen();
    bool InitControllers(const std::string& mappingsFile = {}, std::string* error = nullptr);
    void SetScreenSize(glm::ivec2 pixels) { screen = glm::max(glm::vec2(pixels), glm::vec2(1)); }
    // Drawable pixels per window coordinate (above 1 on high-density displays); mouse positions are scaled by it.
    void SetPointerScale(glm::vec2 scale) { pointerScale = glm::clamp(scale, glm::vec2(0.25f), glm::vec2(8)); }
    glm::vec2 ScreenSize() const { return screen; }

    // Starts a frame: applies held stick look for dt seconds (0..1) and resets per-frame look.
    void BeginFrame(float dt);
    // event: an SDL_Event*. Unknown event kinds are ignored.
    void ProcessSdlEvent(const void* event);
    // Drops every held control (focus loss, scene change); sends releases for held actions.
    void ReleaseAll();

    // Keys pressed since BeginFrame, auto-repeats included ("key:Backspace", ...), for text editing.
    const std::vector<std::string>& KeysTyped() const { return keysTyped; }

    // A control went down or up ("key:W", "pad:a", ...); what the SDL events come down to.
    void SetControl(std::string_view control, bool down);
    // An analog control moved (-1..1).
    void SetAnalog(std::string_view control, float value);

    MouseLook mouseLook = MouseLook::WhileRightButton;
    // The view holds the pointer (hidden, first-person play): the left button is the trigger
    // wherever the hidden pointer happens to be, and the UI gets no pointer presses or moves.
    bool pointerCaptured = false;
    bool mouseEmulatesTouch = false;   // left button acts as a finger on the touch controls
    float mouseDegreesPerPixel = 0.15f;
    float touchDegreesPerPixel = 0.25f;
    float stickDegreesPerSecond = 160.0f;
    float stickDeadZone = 0.2f;        // fraction of travel ignored around the centre
    // When it answers true for a press position (pixels), the press is the UI's, not a binding's.
    std::function<bool(glm::vec2)> pointerOverUi;

private:
    void PointerEvent(glm::vec2 pixels, int down); // down: 1 press, 0 release, -1 move only
    void UpdateAxes();
    void AddLook(glm::vec2 degrees);
    void SyncTouchActions();

    InputState& state;
    InputBindings bindings = InputBindings::Defaults();
    TouchControls touch;
    glm::vec2 screen{1280, 720};
    glm::vec2 pointerScale{1, 1};

    std::set<std::string> heldControls;
    std::vector<std::string> keysTyped;
    std::map<std::string, float> analog;           // by control
    std::map<std::string, std::set<std::string>> actionSources; // action -> controls holding it
    std::set<std::string> touchActions;
    std::set<std::string> writtenAxes;
    glm::vec2 look{0};
    bool lookWritten = false;
    bool mouseLeftToUi = false;
    bool mouseLeftToTouch = false;
    long long pointerFinger = -2;                  // the finger acting as the UI pointer, if any
    bool controllersReady = false;
    std::map<int, void*> controllers;              // by joystick instance id: SDL_GameController*
};

} // namespace platform
