#pragma once
// An object that belongs to an objective (typically an enemy template), with where it is created
// at the level's start and by the two reinforcement waves, on the chosen environment's map.
#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"

class WaypointRoute;

struct AssociatedObject {
    bool DisableOnNext = false;                   // switched off by OutOfViewProcess
    platform::Ref<platform::Object> AObject;      // the object or template
    platform::Ref<platform::Object> SpawnPoint;   // level start (its transform)
    platform::Ref<platform::Object> Spawnpoint1;  // first reinforcement wave
    platform::Ref<platform::Object> Spawnpoint2;  // second reinforcement wave
    platform::Ref<platform::Object> Spawnpoint3;  // used by no operation
    platform::Ref<WaypointRoute> waypointPath;      // desert patrol route
    platform::Ref<WaypointRoute> waypointPathCity;  // city patrol route
};

// waypointPath and waypointPathCity are left out while WaypointRoute is only declared: a
// reference field needs its component type.
template <>
struct platform::RecordDescription<AssociatedObject> {
    static void Describe(platform::RecordDescriber<AssociatedObject>& d);
};
