/*
 * Searches for the manager on every query instead of caching a pointer, so each answer reflects
 * the object present at that moment and its current flag.
 */
#include "game/ads/PlayerPrefManager.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

BL_DEFINE_COMPONENT(PlayerPrefManager, platform::Component)

void PlayerPrefManager::Describe(platform::Describer<PlayerPrefManager>& d) {
    d.Field("adsRemoved", &PlayerPrefManager::adsRemoved);
}

PlayerPrefManager* PlayerPrefManager::Instance() { return platform::FindObjectOfType<PlayerPrefManager>(true); }

bool PlayerPrefManager::IsAdsRemoved() {
    const PlayerPrefManager* m = Instance();
    return m && m->adsRemoved;
}
