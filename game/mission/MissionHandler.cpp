/*
 * Copies enemy templates into the scene at start. OnStart asks for the saved-run marker of the
 * current mission name and passes the answer to CreateEnemies, which pairs template i with spawn
 * point i. The mission name must therefore be set before this component starts.
 */
#include "game/mission/MissionHandler.h"

#include "game/mission/MGameManager.h"
#include "game/saved/SavedProgress.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

BL_DEFINE_COMPONENT(MissionHandler, platform::Component)

void MissionHandler::Describe(platform::Describer<MissionHandler>& d) {
    d.Field("enemies", &MissionHandler::enemies);
    d.Field("spawnPoints", &MissionHandler::spawnPoints);
    d.Field("npcParent", &MissionHandler::npcParent);
}

void MissionHandler::OnStart() {
    if (SavedProgress::HasMarker(SavedProgress::SavedRunKey(MGameManager::Instance().missionName))) {
        platform::Log::Debug("load Game");
        CreateEnemies(true);
    } else {
        platform::Log::Debug("Init player");
        CreateEnemies(false);
    }
}

void MissionHandler::CreateEnemies(bool skipKilled) {
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        platform::Object* enemy = enemies[i].get();
        // An empty slot is passed over but keeps its index, so the pairs after it stay aligned.
        if (!enemy) continue;
        // A killed enemy was stored under its template's name (the copy's name minus "(Clone)").
        if (skipKilled && SavedProgress::HasMarker(enemy->name)) continue;
        // Covers both a list shorter than `enemies` and an empty entry in it; the remaining
        // enemies are still created.
        platform::Object* point = i < spawnPoints.size() ? spawnPoints[i].get() : nullptr;
        if (!point) {
            platform::Log::Error("MissionHandler: no spawn point " + std::to_string(i) + " for enemy '" +
                                 enemy->name + "'; it is not created");
            continue;
        }
        platform::Object& copy =
            platform::Instantiate(*enemy, point->transform().position(), point->transform().rotation());
        // `true` keeps the world pose: with the parent at x = 100, a copy made at x = 5 stays at x
        // = 5.
        if (platform::Object* parent = npcParent.get()) copy.SetParent(parent, true);
    }
}
