/*
 * Turns finger events into a move vector, an accumulated look drag and a set of held actions.
 * FingerDown gives a finger one role, trying buttons, then the stick, then the look area;
 * FingerMove and FingerUp find that role again by finger id. The results wait in members for the
 * game to poll, and ReleaseAll resets them together with the fingers.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>

#include "platform/input/InputState.h"

namespace platform {

TouchControls::TouchControls() {
    using S = InputState;
    auto add = [&](std::string_view action, const char* label, float x, float y, float r) {
        buttons.push_back({std::string(action), label, {x, y}, r});
    };
    // Thumb reach on the right, left of the band the game's HUD column keeps (map, zoom, weapon);
    // zoom, grenade and pause are the HUD's own buttons there, tapped like any UI.
    add(S::kFire, "FIRE", -0.42f, 0.74f, 0.095f);
    // Centre plus radius stays left of -kHudBand: here -0.31 + 0.05 = -0.26, just clear of -0.25.
    add(S::kReload, "R", -0.31f, 0.91f, 0.05f);
    add(S::kUse, "USE", -0.58f, 0.88f, 0.055f);
    add(S::kJump, "JUMP", -0.32f, 0.52f, 0.055f);
    add(S::kCrouch, "CR", -0.45f, 0.50f, 0.055f);
    add(S::kProne, "PR", -0.58f, 0.58f, 0.05f);
    // Around the stick, clear of the top-left corner where game panels sit and of the HUD's
    // medical-kit and grenade buttons below.
    add(S::kSprint, "RUN", 0.22f, 0.55f, 0.05f);
    add(S::kLeanLeft, "<", 0.44f, 0.68f, 0.045f);
    add(S::kLeanRight, ">", 0.56f, 0.68f, 0.045f);
}

// On a 1920x1080 screen x = -0.42 gives 1920 - 453.6 = 1466.4.
glm::vec2 TouchControls::ToPixels(glm::vec2 layout, glm::vec2 screen) const {
    float unit = screen.y;
    float x = layout.x < 0 ? screen.x + layout.x * unit : layout.x * unit;
    return {x, layout.y * unit};
}

void TouchControls::UpdateStick(glm::vec2 pixels, glm::vec2 screen) {
    glm::vec2 c = ToPixels(stickCentre, screen);
    // At least 1, because d is divided by it and a zero screen height would give 0.
    float r = std::max(stickRadius * screen.y, 1.0f);
    glm::vec2 d = (pixels - c) / r;
    float len = glm::length(d);
    if (len > 1) d /= len;
    move = {d.x, -d.y};
    // Uses d before the y flip but after the clamp: with r = 140, a touch 280 px out draws the
    // knob 140 px out.
    stickKnob = c + d * r;
}

// Rebuilt from the fingers, so an action under two fingers stays held when one lifts.
void TouchControls::RefreshHeld() {
    held.clear();
    for (const auto& [id, f] : fingers)
        if (f.role == Role::Button) held.insert(f.action);
}

bool TouchControls::FingerDown(long long finger, glm::vec2 p, glm::vec2 screen) {
    if (!enabled || fingers.count(finger)) return fingers.count(finger) != 0;
    // Buttons come first, so they win touches that also fall in the stick's wider grab circle.
    for (const TouchButton& b : buttons) {
        if (glm::length(p - ToPixels(b.centre, screen)) <= b.radius * screen.y) {
            fingers[finger] = {Role::Button, b.action, p};
            RefreshHeld();
            return true;
        }
    }
    if (glm::length(p - ToPixels(stickCentre, screen)) <= stickRadius * screen.y * 1.3f) {
        bool stickTaken = std::any_of(fingers.begin(), fingers.end(), [](const auto& f) { return f.second.role == Role::Stick; });
        if (!stickTaken) {
            fingers[finger] = {Role::Stick, {}, p};
            UpdateStick(p, screen);
            return true;
        }
    }
    if (p.x >= screen.x * 0.5f) {
        fingers[finger] = {Role::Look, {}, p};
        return true;
    }
    return false;
}

bool TouchControls::FingerMove(long long finger, glm::vec2 p, glm::vec2 screen) {
    auto it = fingers.find(finger);
    if (it == fingers.end()) return false;
    Finger& f = it->second;
    if (f.role == Role::Stick) UpdateStick(p, screen);
    // Needs the previous position, so f.last is updated afterwards.
    if (f.role == Role::Look) look += p - f.last;
    f.last = p;
    return true;
}

bool TouchControls::FingerUp(long long finger) {
    auto it = fingers.find(finger);
    if (it == fingers.end()) return false;
    if (it->second.role == Role::Stick) {
        move = {0, 0};
        stickKnob.reset();
    }
    fingers.erase(it);
    RefreshHeld();
    return true;
}

void TouchControls::ReleaseAll() {
    fingers.clear();
    held.clear();
    move = look = {0, 0};
    stickKnob.reset();
}

glm::vec2 TouchControls::TakeLookDelta() {
    glm::vec2 d = look;
    look = {0, 0};
    return d;
}

} // namespace platform
