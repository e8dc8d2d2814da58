/*
 * Fills the machine in one pass: five states first, then a transition into Death from any state,
 * then, for each of the other four, one on the Attack trigger and three on AnimState.
 */
#include "platform/anim/internal/SoldierStates.h"

namespace platform {

void SoldierStates::AddTo(AnimStateMachine& machine) {
    using T = AnimStateMachine::Test;
    // A name's position is the AnimState value that leads to it: 2 gives Run.
    const char* byAnimState[] = {"Idle", "Walk", "Run", "Attack"};
    machine.AddState({"Idle", idleLength, true});
    machine.AddState({"Walk", walkLength, true});
    machine.AddState({"Run", runLength, true});
    machine.AddState({"Attack", attackLength, false});
    machine.AddState({"Death", deathLength, false});

    machine.AddTransition({std::string(AnimStateMachine::anyState), "Death", {{"Death", T::Trigger}}, -1.0f, 0.1f});
    for (const char* from : byAnimState) {
        // The trigger comes first so a shot while already attacking restarts the recoil.
        machine.AddTransition({from, "Attack", {{"Attack", T::Trigger}}, -1.0f, raiseTime});
        for (int to = 0; to < 4; ++to)
            if (std::string_view(from) != byAnimState[to])
                machine.AddTransition({from, byAnimState[to], {{"AnimState", T::Equals, to}}, -1.0f, 0.2f});
    }
}

}  // namespace platform
