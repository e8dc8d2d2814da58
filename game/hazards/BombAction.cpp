/*
 * Runs a bomb site where holding use inside the volume fills a bar, and a full bar plants the
 * bomb, lowers the mission's target count and saves the result. OnStart restores a planted site
 * from the preferences and checks the references. The trigger callbacks open and close an attempt
 * through readyPlanting, and OnUpdate follows the key until it calls Planted. Once inert_ or
 * bombPlantedDone is set, the triggers and OnUpdate return at once.
 */
#include "game/hazards/BombAction.h"

#include "game/mission/GameController.h"
#include "game/mission/MGameManager.h"
#include "game/saved/SavedProgress.h"
#include "game/shooting/KitLink.h"
#include "kit/player/PlayerInput.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

BL_DEFINE_COMPONENT(BombAction, platform::Component)

void BombAction::Describe(platform::Describer<BombAction>& d) {
    d.Field("playerObj", &BombAction::playerObj);
    d.Field("InputComponent", &BombAction::InputComponent);
    d.Field("bombObj", &BombAction::bombObj);
    d.Field("readyPlanting", &BombAction::readyPlanting);
    d.Field("actionProgress", &BombAction::actionProgress);
    d.Field("bombImage", &BombAction::bombImage);
    d.Field("bombPlantedDone", &BombAction::bombPlantedDone);
    d.Field("progressBarFillSpeed", &BombAction::progressBarFillSpeed);
    d.Field("actionFillBar", &BombAction::actionFillBar);
    d.Property<float>("progress", &BombAction::progress, nullptr);
    // Planted starts this through a delayed Invoke that names it by the same string, so the two
    // must stay alike.
    d.Op("ShowSaveGame", &BombAction::ShowSaveGame);
}

void BombAction::OnStart() {
    playerObj = kitlink::PlayerObject();
    InputComponent = kitlink::InputOf(playerObj.get());
    // The object's name is the preference key of the planted state, so two sites with the same
    // name would share it.
    const std::string& site = object().name;
    const std::string savedRun = SavedProgress::SavedRunKey(MGameManager::Instance().missionName);
    // A planted state left from a run that was never saved is dropped.
    if (!platform::Prefs::HasKey(savedRun) && platform::Prefs::HasKey(site)) platform::Prefs::DeleteKey(site);
    if (platform::Prefs::HasKey(site)) {
        if (bombObj) bombObj->SetActive(true);
        // Takes the restored site off the count as Planted does, so the mission does not ask for
        // it again.
        --MGameManager::Instance().numberOfTargets;
        bombPlantedDone = true;
    }
    // The callbacks and Planted use these references without further null checks, so a site
    // lacking one is made inert. The message names just the first that is missing.
    if (!actionFillBar || !actionProgress || !bombObj || !bombImage) {
        platform::Log::Error("BombAction '" + site + "': no " +
                             (!actionFillBar ? "progress bar" : !actionProgress ? "progress widget" : !bombObj ? "bomb" : "prompt") +
                             "; the site cannot be planted");
        inert_ = true;
    }
}

float BombAction::progress() const { return actionFillBar ? actionFillBar->fillAmount() : 0.0f; }

void BombAction::SetProgress(float amount) {
    if (actionFillBar) actionFillBar->SetFillAmount(amount);
}

void BombAction::OnTriggerEnter(platform::Collider& other) {
    if (inert_ || bombPlantedDone || other.object().tag != "Player") return;
    bombImage->SetActive(true);
    SetProgress(0.0f);
    readyPlanting = true;
}

void BombAction::OnTriggerExit(platform::Collider& other) {
    if (inert_ || bombPlantedDone || other.object().tag != "Player") return;
    bombImage->SetActive(false);
    SetProgress(0.0f);
    actionProgress->SetActive(false);
    // Leaving in the middle of an attempt has to free the player here, because OnUpdate ignores
    // the key once readyPlanting is false.
    kitlink::SetPlanting(other.object(), false);
    readyPlanting = false;
}

void BombAction::OnUpdate() {
    PlayerInput* input = InputComponent.get();
    if (inert_ || bombPlantedDone || !readyPlanting || !input) return;
    // A press and a release both empty the bar, so an interrupted attempt starts again from zero.
    if (input->UsePressed()) {
        bombImage->SetActive(false);
        SetProgress(0.0f);
    }
    if (input->UseReleased()) {
        bombImage->SetActive(true);
        SetProgress(0.0f);
        actionProgress->SetActive(false);
        if (playerObj) kitlink::SetPlanting(*playerObj, false);
    }
    if (!input->UseHeld()) return;
    // The first held frame opens the widget and holds the player; filling begins on the next one.
    if (!actionProgress->activeSelf()) {
        actionProgress->SetActive(true);
        // The player stands still while planting, and only then: a player held from entering the
        // site on could never walk out of it again.
        if (playerObj) kitlink::SetPlanting(*playerObj, true);
        return;
    }
    // Despite its name the divisor is a duration in seconds: at 5, a frame of 0.02 s adds 0.004,
    // so about 250 frames fill the bar.
    const float next = actionFillBar->fillAmount() + platform::Time::deltaTime() / progressBarFillSpeed;
    SetProgress(next);
    if (next >= 1.0f) Planted();
}

void BombAction::Planted() {
    bombObj->SetActive(true);
    bombPlantedDone = true;
    readyPlanting = false;
    // Needed here because, with bombPlantedDone set, neither releasing the key nor leaving the
    // volume would free the player any more.
    if (playerObj) kitlink::SetPlanting(*playerObj, false);
    actionProgress->SetActive(false);
    if (GameController* game = GameController::Instance.get()) game->EnableMessageDialog(kPlantedMessage);
    --MGameManager::Instance().numberOfTargets;
    // Written together with the site's own marker below, since OnStart deletes a site key that it
    // finds without a run key.
    SavedProgress::SetMarker(SavedProgress::SavedRunKey(MGameManager::Instance().missionName));
    Invoke("ShowSaveGame", kSavedMessageDelay);
    SavedProgress::SetMarker(object().name);
}

void BombAction::ShowSaveGame() {
    if (GameController* game = GameController::Instance.get()) game->EnableMessageDialog(kSavedMessage);
}
