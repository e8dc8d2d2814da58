/*
 * Reacts to the player entering the volume by asking the mission controller whether the targets
 * are done, then either shows a reminder or ends the mission. Without a controller nothing
 * happens. The finishing path reports the win to the UI, adds to the saved count and swaps the
 * scene objects that are assigned.
 */
#include "game/hazards/EscapePoint.h"

#include "game/mission/GameController.h"
#include "game/mission/UiManager.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(EscapePoint, platform::Component)

void EscapePoint::Describe(platform::Describer<EscapePoint>& d) {
    d.Field("missionOutro", &EscapePoint::missionOutro);
    d.Field("npc", &EscapePoint::npc);
    d.Field("controls", &EscapePoint::controls);
}

void EscapePoint::OnTriggerEnter(platform::Collider& other) {
    if (other.object().tag != "Player") return;
    GameController* game = GameController::Instance.get();
    if (!game) return;
    if (!game->IsAllTargetDestroyed()) {
        game->EnableMessageDialog(kNotFinishedMessage, kMessageSeconds);
        // Leaves before the win is reported or saved, so an early visit changes nothing but the
        // message.
        return;
    }
    game->EnableMessageDialog(kFinishedMessage, kMessageSeconds);
    // Won from here on: the level timer no longer fails the mission during the outro.
    if (UiManager* ui = UiManager::instance.get()) ui->MissionEscaped();
    SavedProgress::AddToInt(SavedKeys::UnlockLevels, 1);
    if (missionOutro) missionOutro->SetActive(true);
    if (npc) npc->SetActive(false);
    if (controls) controls->SetActive(false);
}
