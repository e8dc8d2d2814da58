/*
 * Installs callbacks that carry deaths and weapon changes from the shooter kit into the mission.
 * The lambdas capture nothing and look up their singletons when they fire, so they hold no pointer
 * into a scene that has been unloaded, and a missing singleton just skips its step.
 */
#include "game/mission/MissionHooks.h"

#include "game/mission/GameController.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/UiManager.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "kit/Firearm.h"
#include "kit/HealthComponent.h"
#include "kit/PlayerAvatar.h"
#include "platform/core/Log.h"

void MissionHooks::Install() {
    HealthComponent::SetDeathHook([](HealthComponent& health, const HealthComponent::Hit&) {
        const std::string killKey = SavedProgress::KillKey(health.object().name);
        // Without a key the kill cannot be remembered for a saved run, but it still counts toward
        // the objective and pays.
        if (killKey.empty())
            platform::Log::Warning("kill of '" + health.object().name + "' has no kill key (name too short)");
        else
            SavedProgress::SetMarker(killKey);
        if (ObjectiveHandler* objectives = ObjectiveHandler::instance.get()) objectives->EnemyKilled();
        // Paid even when no ObjectiveHandler exists; two kills add 300.
        SavedProgress::AddToInt(SavedKeys::TotalEarning, kKillReward);
    });
    PlayerAvatar::SetDeathHook([](PlayerAvatar&) {
        if (UiManager* ui = UiManager::instance.get()) ui->OnFail();
    });
    Firearm::SetEnabledHook([](Firearm& weapon) {
        if (GameController* controller = GameController::Instance.get()) controller->ChangeWeaponImage(weapon.weaponPicture);
    });
}
