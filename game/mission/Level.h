#pragma once
#include "game/mission/Objective.h"

#include "platform/scene/Object.h"

#include <string>
#include <vector>

// A level's description: its objectives, played in order, and the object holding its own things.
struct Level {
    std::vector<Objective> All;
    std::string MissionStatement;            // read by no operation
    platform::Ref<platform::Object> Levelobj;
};
