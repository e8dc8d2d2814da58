/*
 * Names the members of `Level` and its nested `Reinforcement` entries for the platform's record
 * description; a member added to either struct needs a line here to be described.
 */
#include "game/mission/Level.h"

void platform::RecordDescription<Reinforcement>::Describe(platform::RecordDescriber<Reinforcement>& d) {
    d.Field("kill", &Reinforcement::kill);
    d.Field("wave", &Reinforcement::wave);
}

void platform::RecordDescription<Level>::Describe(platform::RecordDescriber<Level>& d) {
    d.Field("All", &Level::All);
    d.Field("MissionStatement", &Level::MissionStatement);
    d.Field("Levelobj", &Level::Levelobj);
    d.Field("mapPart", &Level::mapPart);
    d.Field("reinforcements", &Level::reinforcements);
}
