#pragma once

#include "platform/anim/AnimStateMachine.h"

namespace platform {

// The soldier's state graph, driven by the parameters the game sets:
//   "AnimState" (int): 0 idle, 1 walk, 2 run, 3 attack;
//   "Attack" (trigger): starts the attack state again from its start (one shot);
//   "Death" (trigger): falls into "Death" from any state, for good;
//   "Crouch" (float 0..1): kneels, "Recoil" (float 0..1): the rifle's kick (SoldierPoseDriver).
// States: "Idle", "Walk", "Run", "Attack", "Death".
class SoldierStates {
public:
    static constexpr float idleLength = 2.0f; // seconds per breath cycle
    static constexpr float walkLength = 1.0f; // seconds per stride (two steps)
    static constexpr float runLength = 0.66f;
    static constexpr float attackLength = 0.5f; // the shouldered hold; then holds on
    static constexpr float raiseTime = 0.2f;    // crossfade into "Attack": the rifle comes up
    static constexpr float deathLength = 1.2f;

    // Adds the states and transitions to an empty machine ("Idle" becomes the default state).
    static void AddTo(AnimStateMachine& machine);
};

} // namespace platform
