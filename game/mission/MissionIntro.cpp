/*
 * Holds the mission back while an intro shows and starts it afterwards. OnEnable reads the marker
 * that ActivateMission writes, so the first showing has no skip button and later ones do.
 */
#include "game/mission/MissionIntro.h"

#include "game/mission/GameController.h"
#include "game/mission/MGameManager.h"
#include "game/saved/SavedProgress.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(MissionIntro, platform::Component)

void MissionIntro::Describe(platform::Describer<MissionIntro>& d) {
    d.Field("missionName", &MissionIntro::missionName);
    d.Field("skipButton", &MissionIntro::skipButton);
    d.Op("ActivateMission", &MissionIntro::ActivateMission);
}

void MissionIntro::OnEnable() {
    MGameManager::Instance().isReady = false;
    // The button is switched on here but never off, so the scene has to start with it hidden.
    if (SavedProgress::HasMarker(missionName) && skipButton) skipButton->SetActive(true);
}

void MissionIntro::ActivateMission() {
    SavedProgress::SetMarker(missionName);
    if (GameController* game = GameController::Instance.get()) game->StartMission();
    else platform::Log::Error("MissionIntro: no GameController to start the mission");
}
