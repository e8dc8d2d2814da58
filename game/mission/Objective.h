#pragma once
#include "game/mission/AssociatedObject.h"
#include "game/mission/ObjectiveTypes.h"

#include "platform/scene/Describe.h"

#include <vector>

// One objective of a level: its kind and the objects that belong to it.
struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;
};

template <>
struct platform::RecordDescription<Objective> {
    static void Describe(platform::RecordDescriber<Objective>& d);
};
