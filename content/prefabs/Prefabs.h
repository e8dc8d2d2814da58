#pragma once
// Templates the scenes create copies of. They live outside every scene for the whole process;
// copies are named after them with "(Clone)" appended.
#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

#include <string>

namespace prefabs {

// An enemy soldier (faction 2), see SoldierPrefab.h.
const platform::Object& EnemySoldier();
// HUD pictures of the player's weapons, drawn at start-up: "rifle" and "grenade".
platform::ui::Sprite WeaponPicture(const std::string& name);

// The template of a prefab named in the level data; nullptr for an unknown name.
const platform::Object* ByName(const std::string& name);

}  // namespace prefabs
