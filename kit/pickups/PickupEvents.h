#pragma once
// What a pickup tells the game when it is collected: the message to show the player. The mission
// controller shows it in its message dialog.
#include "platform/scene/Object.h"

#include <string>

struct PickupMessageEvent {
    std::string message;                 // "Picked Up Ammo!", "Picked Up An M4!", ...
    platform::Object* pickup = nullptr;  // the pickup collected (switched off right after)
};
