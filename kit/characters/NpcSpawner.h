#pragma once
// Creates characters from a template at its spawn points (on start, or when Spawn is called), and
// hands each one its orders: hunt the player, patrol a route from a given waypoint, or run to a
// position. The characters' agents start their spawn routine from here.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class WaypointRoute;

class NpcSpawner : public platform::Component {
    BL_COMPONENT(NpcSpawner)
public:
    platform::Ref<platform::Object> npcPrefab;                 // template of the character
    std::vector<platform::Ref<platform::Object>> spawnPoints;  // one character per point; own position when empty
    platform::Ref<platform::Object> npcParent;                 // parent of the new characters; scene root when unset
    bool spawnOnStart = false;
    bool huntPlayer = false;
    platform::Ref<WaypointRoute> waypointRoute;                // patrol route for the new characters
    int firstWaypoint = 1;                                     // one-based
    platform::Ref<platform::Object> goToPosition;              // optional destination after spawning
    bool runToPosition = true;
    std::vector<platform::Ref<platform::Object>> spawnedNpcs;  // every character made so far

    void OnStart() override;
    // Makes one character per spawn point; returns how many were made.
    int Spawn();
};
