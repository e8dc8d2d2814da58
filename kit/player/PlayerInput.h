#pragma once
// The player's controls for this frame, read from the platform's named actions (keyboard and
// mouse, a game controller and the on-screen touch controls all drive the same actions). Every
// player component and every level component that reacts to the player's buttons reads them here,
// so switching the controls off (a dead player) silences them all at once.
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <string_view>

class PlayerInput : public platform::Component {
    BL_COMPONENT(PlayerInput)
public:
    bool inputEnabled = true;  // false: every action reads as up and every axis as 0

    // The first PlayerInput of the loaded scene, active or not; null when there is none.
    static PlayerInput* Find();

    bool Held(std::string_view action) const;
    bool Pressed(std::string_view action) const;   // went down this frame
    bool Released(std::string_view action) const;  // went up this frame
    // x right, y forward, each -1..1, length at most 1.
    glm::vec2 Move() const;
    // Degrees turned this frame: x yaw (right), y pitch (up).
    glm::vec2 Look() const;
    // The weapon number pressed this frame (1..9), 0 for none; the step of the wheel (-1, 0, 1).
    int WeaponNumberPressed() const;
    int WeaponStep() const;

    // Described shorthands of the use action.
    bool UsePressed() const;
    bool UseHeld() const;
    bool UseReleased() const;
};
