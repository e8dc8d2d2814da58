#pragma once
// The few things the shooting aids and the level hazards need from the shooter kit's player and
// weapons, gathered here so that the rest of game/shooting and game/hazards never depends on how
// the kit spells them.
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

namespace kitlink {

// The player object as the in-mission components find it: from the mission controller's main
// camera up to the object tagged "Player", else the scene's first object tagged "Player".
platform::Object* PlayerObject();

// The player's input component (the kit's), null when the scene has none.
platform::Component* PlayerInput();
// The use action of the player's input, this frame.
bool UsePressed();
bool UseHeld();
bool UseReleased();

// The player's motor skips its per-frame step while planting is set.
void SetPlanting(platform::Object& player, bool planting);
bool IsPlanting(const platform::Object& player);

// One trigger pull of the current weapon (the weapon applies its own rate of fire and ammunition).
// False when there is no current weapon.
bool FireCurrentWeapon();

// The kit's explosion effects component of the scene; null when there is none.
platform::Component* ImpactEffects();
// The explosion effect at a world point.
void ExplosionEffect(glm::vec3 position);

// Hands a pooled object back to pool `poolIndex`: it leaves the scene's view until reused.
void RecycleToPool(int poolIndex, platform::Object& object);
// Takes the bullet marks off an object and its children (inactive ones too).
void ClearBulletMarks(platform::Object& object);

}  // namespace kitlink
