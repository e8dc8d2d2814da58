#pragma once
// The soldier template: a low-poly articulated body built from primitives (helmet, vest, limbs,
// boots, a carbine carried on the chest) in its faction's colours. The root carries the character
// (health, navigation, weapon, thinking); child 0 "Model" carries the animation controller and the
// named parts, each with a hit box that relays shots to the character's health.
#include "platform/scene/Object.h"

namespace prefabs {

// Faction 1 (the player's side), 2 (enemies) or 3 (hostile to everybody); any other value gives
// the enemy's colours.
const platform::Object& Soldier(int faction);

// The character's origin stands on the ground; its eyes are this high above it.
inline constexpr float kSoldierEyeHeight = 1.55f;

}  // namespace prefabs
