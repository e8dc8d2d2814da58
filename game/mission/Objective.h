#pragma once
#include "game/mission/AssociatedObject.h"
#include "game/mission/ObjectiveTypes.h"

#include <vector>

// One objective of a level: its kind and the objects that belong to it.
struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;
};
