#pragma once
// The soldier template: a low-poly articulated body built from primitives (helmet, vest, limbs,
// boots, a rifle held across the chest) in its faction's colours. The root carries the character
// (health, navigation, weapon, thinking); child 0 "Model" carries the animation controller and the
// named parts, each with a hit box that relays shots to the character's health.
#include "platform/scene/Object.h"

namespace prefabs {

// Faction 1 (the player's side), 2 (enemies) or 3 (hostile to everybody); any other value gives
// the enemy's colours.
const platform::Object& Soldier(int faction);

// Height of the character's origin above the ground: the origin sits at the hips.
inline constexpr float kSoldierOriginHeight = 1.0f;

}  // namespace prefabs
