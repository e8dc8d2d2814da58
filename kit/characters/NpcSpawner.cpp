/*
 * Instantiates a character prefab once per spawn point and passes the spawner's settings to the
 * agent found on each copy. Spawn runs from OnStart when spawnOnStart is set, or as a scene
 * operation, and each run adds to spawnedNpcs without clearing it.
 */
#include "kit/characters/NpcSpawner.h"

#include "kit/characters/NpcAgent.h"
#include "kit/characters/WaypointRoute.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

BL_DEFINE_COMPONENT(NpcSpawner, platform::Component)

void NpcSpawner::Describe(platform::Describer<NpcSpawner>& d) {
    d.Field("npcPrefab", &NpcSpawner::npcPrefab);
    d.Field("spawnPoints", &NpcSpawner::spawnPoints);
    d.Field("npcParent", &NpcSpawner::npcParent);
    d.Field("spawnOnStart", &NpcSpawner::spawnOnStart);
    d.Field("huntPlayer", &NpcSpawner::huntPlayer);
    d.Field("waypointRoute", &NpcSpawner::waypointRoute);
    d.Field("firstWaypoint", &NpcSpawner::firstWaypoint);
    d.Field("goToPosition", &NpcSpawner::goToPosition);
    d.Field("runToPosition", &NpcSpawner::runToPosition);
    d.Field("spawnedNpcs", &NpcSpawner::spawnedNpcs);
    d.Op("Spawn", &NpcSpawner::Spawn);
}

void NpcSpawner::OnStart() {
    if (spawnOnStart) Spawn();
}

int NpcSpawner::Spawn() {
    const platform::Object* prefab = npcPrefab.get();
    if (!prefab) {
        platform::Log::Error("NpcSpawner " + object().path() + ": no npcPrefab to spawn");
        return 0;
    }
    // Unset refs are dropped before the emptiness test, so a list of nothing but unset entries
    // also falls back to the spawner's own place. Three entries with one unset make two
    // characters; no usable entry makes one.
    std::vector<platform::Object*> points;
    for (const auto& p : spawnPoints)
        if (p) points.push_back(p.get());
    if (points.empty()) points.push_back(&object());
    int made = 0;
    for (platform::Object* point : points) {
        platform::Object& npc = platform::Instantiate(*prefab, point->transform().position(),
                                                      point->transform().rotation(), npcParent.get());
        spawnedNpcs.emplace_back(&npc);
        // Counted ahead of the agent check, so the result includes characters without an agent,
        // which are recorded but get no orders.
        ++made;
        NpcAgent* agent = NpcAgent::Of(npc);
        if (!agent) continue;
        agent->SpawnFrom({this, huntPlayer, waypointRoute.get(), firstWaypoint});
        if (goToPosition) agent->GoToPosition(goToPosition->transform().position(), runToPosition);
    }
    return made;
}
