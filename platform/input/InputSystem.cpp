/*
 * Turns SDL events into the actions and axes of an InputState. Digital input of each kind ends in
 * SetControl and stick motion in SetAnalog; both store the device's condition, after which
 * UpdateAxes recomputes the bound axes from it. Fingers go to the touch controls first, and
 * SyncTouchActions feeds what those hold back in as "touch:" controls, so they share the same
 * press and release counting. Look is kept apart: it is summed in look during a frame and reset by
 * BeginFrame, which therefore has to run before that frame's events.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <SDL.h>

namespace platform {

namespace {

// Look axes hold degrees for one frame, not a held position, so UpdateAxes skips them and
// BeginFrame handles them.
bool IsLookAxis(std::string_view axis) { return axis == InputState::kLookYaw || axis == InputState::kLookPitch; }

// Null for a button without a name here; ProcessSdlEvent then drops the event.
const char* MouseButtonName(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return "mouse:left";
    case SDL_BUTTON_RIGHT: return "mouse:right";
    case SDL_BUTTON_MIDDLE: return "mouse:middle";
    case SDL_BUTTON_X1: return "mouse:x1";
    case SDL_BUTTON_X2: return "mouse:x2";
    default: return nullptr;
    }
}

} // namespace

InputSystem::InputSystem(InputState& s) : state(s) {}

// Controllers are closed before the subsystem that owns them is shut down. The subsystem is left
// alone unless InitControllers started it.
InputSystem::~InputSystem() {
    for (auto& [id, c] : controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (controllersReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputSystem::HasTouchScreen() {
    // Trackpads report an indirect device type, so they do not count; with no touch devices the
    // answer is false.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

// False means the subsystem did not start. A mapping file that fails to load still gives true,
// with the reason in error, so a caller who cares has to look at both.
bool InputSystem::InitControllers(const std::string& mappingsFile, std::string* error) {
    if (controllersReady) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = std::string("controller init failed: ") + SDL_GetError();
        return false;
    }
    controllersReady = true;
    std::error_code ec;
    // The file is loaded before error is tested, so mappings take effect for a caller that passes
    // no error string.
    if (!mappingsFile.empty() && std::filesystem::is_regular_file(mappingsFile, ec) &&
        SDL_GameControllerAddMappingsFromFile(mappingsFile.c_str()) < 0 && error) {
        *error = std::string("bad controller mappings in ") + mappingsFile + ": " + SDL_GetError();
    }
    // The loop index is a device index, which shifts as devices come and go; the map uses the
    // instance id because that is what the removal event carries.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i))
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
    }
    return true;
}

void InputSystem::BeginFrame(float dt) {
    // After a long stall the stick turns the view by at most one second's worth; a negative dt
    // counts as zero.
    dt = std::clamp(dt, 0.0f, 1.0f);
    look = {0, 0};
    keysTyped.clear();
    // A held stick sends no further events, so its stored value is applied here as a rate. Full
    // deflection with scale 1 at 160 degrees per second and dt 1/30 gives about 5.33 degrees.
    for (const AxisBinding& b : bindings.axes) {
        if (!IsLookAxis(b.axis)) continue;
        auto it = analog.find(b.control);
        if (it == analog.end()) continue;
        float v = it->second * b.scale * stickDegreesPerSecond * dt;
        look += b.axis == InputState::kLookYaw ? glm::vec2(v, 0) : glm::vec2(0, v);
    }
    // The frame after the last look still writes, to put the axes back to zero; later idle frames
    // leave them alone.
    if (look != glm::vec2(0) || lookWritten) {
        state.SetAxis(InputState::kLookYaw, look.x);
        state.SetAxis(InputState::kLookPitch, look.y);
    }
    lookWritten = look != glm::vec2(0);
}

void InputSystem::AddLook(glm::vec2 degrees) {
    if (degrees == glm::vec2(0)) return;
    // The axes receive the running total, so several mouse motions and the stick's share add up
    // within a frame.
    look += degrees;
    state.SetAxis(InputState::kLookYaw, look.x);
    state.SetAxis(InputState::kLookPitch, look.y);
    lookWritten = true;
}

void InputSystem::SetControl(std::string_view control, bool down) {
    std::string name(control);
    std::vector<std::string> actions = bindings.ActionsOf(name);
    // A touch control needs no binding: "touch:jump" drives "jump" directly. Bindings on the same
    // name apply as well.
    if (name.starts_with("touch:")) actions.push_back(name.substr(6));
    if (down) {
        if (!heldControls.insert(name).second) return; // key repeat
        for (const std::string& a : actions) {
            auto& sources = actionSources[a];
            // The action is pressed by its first source and released by its last. With R and pad X
            // both on "reload", the second press makes the set size 2 and sends nothing. A
            // duplicate in actions fails the insert, so it cannot press twice.
            if (sources.insert(name).second && sources.size() == 1) state.Press(a);
        }
    } else {
        // A release for a control that is not held is ignored, such as a key-up arriving after
        // ReleaseAll.
        if (!heldControls.erase(name)) return;
        for (const std::string& a : actions) {
            auto& sources = actionSources[a];
            if (sources.erase(name) && sources.empty()) state.Release(a);
        }
    }
    UpdateAxes();
}

void InputSystem::SetAnalog(std::string_view control, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    float mag = std::abs(value);
    // The cap below 1 keeps the divisor in the next step away from zero.
    float dz = std::clamp(stickDeadZone, 0.0f, 0.95f);
    // The rest of the travel is stretched back to 0..1, so output grows from zero at the dead
    // zone's edge. With a dead zone of 0.2, an input of 0.6 gives 0.4 / 0.8 = 0.5.
    value = mag <= dz ? 0.0f : std::copysign((mag - dz) / (1 - dz), value);
    analog[std::string(control)] = value;
    UpdateAxes();
}

// Sums each axis afresh from what is held now, so opposite keys cancel and no change can
// accumulate an error.
void InputSystem::UpdateAxes() {
    std::map<std::string, float> sums;
    for (const AxisBinding& b : bindings.axes) {
        if (IsLookAxis(b.axis)) continue;
        // Creates the entry even when nothing contributes, so that an axis that has just gone idle
        // reaches the reset below.
        float& sum = sums[b.axis];
        if (heldControls.count(b.control)) sum += b.scale;
        if (auto it = analog.find(b.control); it != analog.end()) sum += it->second * b.scale;
    }
    glm::vec2 t = touch.Move();
    // The touch stick adds to moveX and moveY even without a binding for them. Once written, they
    // also need an entry at zero, or the last deflection would stay.
    if (t.x != 0 || writtenAxes.count(std::string(InputState::kMoveX))) sums[std::string(InputState::kMoveX)] += t.x;
    if (t.y != 0 || writtenAxes.count(std::string(InputState::kMoveY))) sums[std::string(InputState::kMoveY)] += t.y;
    for (auto& [axis, v] : sums) {
        // Key and stick together could reach 2; the sum is held to full deflection.
        v = std::clamp(v, -1.0f, 1.0f);
        if (v != 0) {
            state.SetAxis(axis, v);
            writtenAxes.insert(axis);
        } else if (writtenAxes.erase(axis)) {
            // Zero is written once, when the axis falls idle. After that it is left to whoever
            // else sets it.
            state.SetAxis(axis, 0);
        }
    }
}

// Call after the touch controls have taken a finger event. Compares the held touch actions with
// those of the previous call and sends the differences through SetControl.
void InputSystem::SyncTouchActions() {
    const std::set<std::string>& now = touch.HeldActions();
    std::vector<std::string> up, down;
    for (const std::string& a : touchActions)
        if (!now.count(a)) up.push_back(a);
    for (const std::string& a : now)
        if (!touchActions.count(a)) down.push_back(a);
    touchActions = now;
    for (const std::string& a : up) SetControl("touch:" + a, false);
    for (const std::string& a : down) SetControl("touch:" + a, true);
    // Moving the touch stick may change no action, so the axes are refreshed here regardless.
    UpdateAxes();
    glm::vec2 d = touch.TakeLookDelta();
    // Screen y grows downward, so it is negated: dragging up raises the pitch.
    AddLook({d.x * touchDegreesPerPixel, -d.y * touchDegreesPerPixel});
}

void InputSystem::PointerEvent(glm::vec2 p, int down) {
    state.SetAxis(InputState::kPointerX, p.x);
    state.SetAxis(InputState::kPointerY, p.y);
    if (down == 1) state.Press(InputState::kPointer);
    if (down == 0) state.Release(InputState::kPointer);
}

void InputSystem::ReleaseAll() {
    // SetControl erases from heldControls, so the loop runs over a copy.
    std::vector<std::string> held(heldControls.begin(), heldControls.end());
    for (const std::string& c : held) SetControl(c, false);
    analog.clear();
    touch.ReleaseAll();
    // The loop above already let go of the "touch:" controls. Stale names here would make the next
    // sync miss a new press of the same action.
    touchActions.clear();
    if (state.IsHeld(InputState::kPointer)) state.Release(InputState::kPointer);
    mouseLeftToUi = mouseLeftToTouch = false;
    pointerFinger = -2;
    UpdateAxes();
}

void InputSystem::ProcessSdlEvent(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const char* name = SDL_GetScancodeName(e.key.keysym.scancode);
        if (!name || !*name) return;
        // Recorded ahead of the repeat check, because text editing wants auto-repeats and actions
        // do not.
        if (e.type == SDL_KEYDOWN) keysTyped.push_back(std::string("key:") + name);
        if (e.key.repeat) return;
        SetControl(std::string("key:") + name, e.type == SDL_KEYDOWN);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also synthesises mouse events from fingers. The finger cases below handle those
        // touches, and taking both would count them twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        const char* name = MouseButtonName(e.button.button);
        if (!name) return;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        glm::vec2 p = glm::vec2(float(e.button.x), float(e.button.y)) * pointerScale;
        if (e.button.button != SDL_BUTTON_LEFT) {
            SetControl(name, down);
            return;
        }
        // A release follows the owner of its press: one claimed by the touch controls or the UI
        // takes the ordinary path below, even if the pointer was captured in between.
        if (pointerCaptured && !mouseLeftToTouch && (down || !mouseLeftToUi)) {
            // A shot whatever lies under the hidden pointer; a press from before the capture ends
            // for the UI too.
            if (!down && state.IsHeld(InputState::kPointer)) PointerEvent(p, 0);
            mouseLeftToUi = false;
            SetControl(name, down);
            return;
        }
        if (down) {
            // Finger id -1 stands for the mouse; -2 in pointerFinger means no finger.
            if (mouseEmulatesTouch && touch.enabled && touch.FingerDown(-1, p, screen)) {
                mouseLeftToTouch = true;
                SyncTouchActions();
                return;
            }
            PointerEvent(p, 1);
            // Decided at the press and kept until the release, so dragging off the UI does not
            // turn the click into a binding's.
            mouseLeftToUi = pointerOverUi && pointerOverUi(p);
            if (!mouseLeftToUi) SetControl(name, true);
        } else {
            if (mouseLeftToTouch) {
                touch.FingerUp(-1);
                mouseLeftToTouch = false;
                SyncTouchActions();
                return;
            }
            PointerEvent(p, 0);
            if (!mouseLeftToUi) SetControl(name, false);
            mouseLeftToUi = false;
        }
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return;
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        // A notch is a press and a release at once: the action sees one press this frame.
        const char* name = notches > 0 ? "mouse:wheelup" : "mouse:wheeldown";
        SetControl(name, true);
        SetControl(name, false);
        return;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        glm::vec2 p = glm::vec2(float(e.motion.x), float(e.motion.y)) * pointerScale;
        // While the mouse acts as a finger, its motion goes to the touch controls and neither
        // moves the pointer nor turns the view here.
        if (mouseLeftToTouch) {
            touch.FingerMove(-1, p, screen);
            SyncTouchActions();
            return;
        }
        if (!pointerCaptured) PointerEvent(p, -1);
        bool looking = mouseLook == MouseLook::Always ||
                       (mouseLook == MouseLook::WhileRightButton && heldControls.count("mouse:right"));
        if (looking) AddLook({e.motion.xrel * mouseDegreesPerPixel, -e.motion.yrel * mouseDegreesPerPixel});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        long long id = static_cast<long long>(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window; the touch controls and the
        // pointer work in pixels.
        glm::vec2 p(e.tfinger.x * screen.x, e.tfinger.y * screen.y);
        if (e.type == SDL_FINGERDOWN) {
            if (touch.enabled && touch.FingerDown(id, p, screen)) {
                SyncTouchActions();
            } else if (pointerFinger == -2) {
                // The first finger the touch controls refuse becomes the pointer; further ones are
                // ignored until it lifts.
                pointerFinger = id;
                PointerEvent(p, 1);
            }
        } else if (e.type == SDL_FINGERMOTION) {
            if (touch.FingerMove(id, p, screen)) SyncTouchActions();
            else if (id == pointerFinger) PointerEvent(p, -1);
        } else {
            if (touch.FingerUp(id)) {
                SyncTouchActions();
            } else if (id == pointerFinger) {
                PointerEvent(p, 0);
                pointerFinger = -2;
            }
        }
        return;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // Here which is a device index, while in the removal event it is an instance id.
        if (!controllersReady || !SDL_IsGameController(e.cdevice.which)) return;
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        if (auto it = controllers.find(e.cdevice.which); it != controllers.end()) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            controllers.erase(it);
        }
        // Control names do not say which controller they came from, so a removal lets go of every
        // "pad:" control. Names are collected first because SetControl changes heldControls.
        std::vector<std::string> pad;
        for (const std::string& c : heldControls)
            if (c.starts_with("pad:")) pad.push_back(c);
        for (const std::string& c : pad) SetControl(c, false);
        std::erase_if(analog, [](const auto& a) { return a.first.starts_with("pad:"); });
        UpdateAxes();
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (name) SetControl(std::string("pad:") + name, e.type == SDL_CONTROLLERBUTTONDOWN);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        const char* name = SDL_GameControllerGetStringForAxis(axis);
        if (!name) return;
        // The lowest raw value, -32768, lands just under -1 and is clamped.
        float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
        std::string control = std::string("pad:") + name;
        // Triggers act as buttons: on from 0.5, off below 0.3, and unchanged in between.
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            bool held = heldControls.count(control) != 0;
            if (!held && v >= 0.5f) SetControl(control, true);
            if (held && v < 0.3f) SetControl(control, false); // hysteresis against trigger jitter
        } else {
            SetAnalog(control, v);
        }
        return;
    }
    case SDL_TEXTINPUT: state.AppendText(e.text.text); return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        return;
    default: return;
    }
}

} // namespace platform
