/*
 * Puts the inputEnabled switch between the platform's shared input state and the player's
 * components. The weapon and use queries are built on Held, Pressed and Released and so inherit
 * their rules. Nothing but the switch is stored; calls read the input state as it is at that
 * moment.
 */
#include "kit/player/PlayerInput.h"

#include "platform/input/InputState.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

using platform::InputState;

BL_DEFINE_COMPONENT(PlayerInput, platform::Component)

void PlayerInput::Describe(platform::Describer<PlayerInput>& d) {
    d.Field("inputEnabled", &PlayerInput::inputEnabled);
    d.Property("usePressed", &PlayerInput::UsePressed, {});
    d.Property("useHeld", &PlayerInput::UseHeld, {});
    d.Property("useReleased", &PlayerInput::UseReleased, {});
}

PlayerInput* PlayerInput::Find() { return platform::FindObjectOfType<PlayerInput>(true); }

bool PlayerInput::Held(std::string_view action) const { return inputEnabled && InputState::Main().IsHeld(action); }
bool PlayerInput::Pressed(std::string_view action) const {
    return inputEnabled && InputState::Main().WasPressed(action);
}
bool PlayerInput::Released(std::string_view action) const {
    // A release is let through even while disabled, so nothing stays held across a switch-off.
    return InputState::Main().WasReleased(action);
}

glm::vec2 PlayerInput::Move() const {
    if (!inputEnabled) return glm::vec2(0.0f);
    const InputState& in = InputState::Main();
    glm::vec2 m(in.Axis(InputState::kMoveX), in.Axis(InputState::kMoveY));
    const float length = glm::length(m);
    // Only vectors longer than 1 are shortened: (1, 1) has length 1.41 and becomes about (0.71,
    // 0.71), so diagonals are no faster, while a half-tilted stick keeps its 0.5 for a slower
    // walk.
    return length > 1.0f ? m / length : m;
}

glm::vec2 PlayerInput::Look() const {
    if (!inputEnabled) return glm::vec2(0.0f);
    const InputState& in = InputState::Main();
    return {in.Axis(InputState::kLookYaw), in.Axis(InputState::kLookPitch)};
}

int PlayerInput::WeaponNumberPressed() const {
    // With several numbers pressed in the same frame the lowest wins.
    for (int n = 1; n <= InputState::kWeaponSlots; ++n)
        if (Pressed(InputState::WeaponSlotAction(n))) return n;
    return 0;
}

int PlayerInput::WeaponStep() const {
    // Next and previous pressed in the same frame cancel out to 0.
    return (Pressed(InputState::kWeaponNext) ? 1 : 0) - (Pressed(InputState::kWeaponPrevious) ? 1 : 0);
}

bool PlayerInput::UsePressed() const { return Pressed(InputState::kUse); }
bool PlayerInput::UseHeld() const { return Held(InputState::kUse); }
bool PlayerInput::UseReleased() const { return Released(InputState::kUse); }
