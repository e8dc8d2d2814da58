#pragma once
#include "game/mission/Objective.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

// A reinforcement wave of a level: announced when the mission's counted kills reach
// `kill`. Wave 1 brings the current objective's objects to their first wave points (latch Once,
// InitObjeiveMechsecond), wave 2 to their second (latch OnceMore, InitObjeiveMechThird). A wave's
// routine clears its latch, so one wave number may come more than once.
struct Reinforcement {
    int kill = 0; // 1..
    int wave = 1; // 1 or 2
};

// A level's description: its objectives, played in order, and the object holding its own things;
// from the level data, the desert map part it plays on and its reinforcement waves.
struct Level {
    std::vector<Objective> All;
    std::string MissionStatement;            // read by no operation
    platform::Ref<platform::Object> Levelobj;
    int mapPart = 0;                           // desert map part 1..4 (Env1..Env4); 0 for none
    std::vector<Reinforcement> reinforcements; // in the order they are checked
};

template <>
struct platform::RecordDescription<Reinforcement> {
    static void Describe(platform::RecordDescriber<Reinforcement>& d);
};
template <>
struct platform::RecordDescription<Level> {
    static void Describe(platform::RecordDescriber<Level>& d);
};
