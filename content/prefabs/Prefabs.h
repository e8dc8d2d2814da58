#pragma once
// Templates the scenes create copies of. They live outside every scene for the whole process;
// copies are named after them with "(Clone)" appended.
#include "platform/scene/Object.h"

#include <string>

namespace prefabs {

// An enemy soldier: a capsule body tagged "NPC" with a HealthComponent.
const platform::Object& EnemySoldier();
// The template of a prefab named in the level data; nullptr for an unknown name.
const platform::Object* ByName(const std::string& name);

}  // namespace prefabs
