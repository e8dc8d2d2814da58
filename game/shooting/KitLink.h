#pragma once
// How the shooting aids and the level hazards reach the shooter kit's player and effects, where the
// kit leaves the finding to its users.
#include "platform/scene/Object.h"

class ImpactEffects;
class PlayerInput;

namespace kitlink {

// The player object as the in-mission components find it: the one the camera controller on the
// mission controller's main camera names, else the object above that camera tagged "Player", else
// the scene's first object tagged "Player".
platform::Object* PlayerObject();

// The player's input: on `player` when given and present, else the scene's first.
PlayerInput* InputOf(platform::Object* player);

// The player's motor skips its per-frame step while planting is set.
void SetPlanting(platform::Object& player, bool planting);

// The scene's explosion effects, as the player's avatar names them; null when there are none.
ImpactEffects* PlayerImpactEffects();

// Hands a pooled object back to pool `poolIndex` of the scene's object pool.
void RecycleToPool(int poolIndex, platform::Object& object);
// Takes the bullet marks off an object and its children (inactive ones too): each mark's anchor
// goes back under the object pool, switched off, and the mark itself is switched off.
void ClearBulletMarks(platform::Object& object);

}  // namespace kitlink
