/*
 * Registers an objective's kind and object list by name with the describer.
 */
#include "game/mission/Objective.h"

void platform::RecordDescription<Objective>::Describe(platform::RecordDescriber<Objective>& d) {
    d.Field("type", &Objective::type);
    d.Field("AsociatedObjects", &Objective::AsociatedObjects);
}
