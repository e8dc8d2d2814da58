/*
 * Gives the record's flag and its object references their described names, so only these six
 * members can be reached through the description.
 */
#include "game/mission/AssociatedObject.h"

void platform::RecordDescription<AssociatedObject>::Describe(platform::RecordDescriber<AssociatedObject>& d) {
    d.Field("DisableOnNext", &AssociatedObject::DisableOnNext);
    d.Field("AObject", &AssociatedObject::AObject);
    d.Field("SpawnPoint", &AssociatedObject::SpawnPoint);
    d.Field("Spawnpoint1", &AssociatedObject::Spawnpoint1);
    d.Field("Spawnpoint2", &AssociatedObject::Spawnpoint2);
    d.Field("Spawnpoint3", &AssociatedObject::Spawnpoint3);
}
