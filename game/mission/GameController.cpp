/*
 * Starts the mission and serves its messages, weapon picture and alarm. Creation makes this
 * component the current instance, subscribes it to weapon and pickup events, applies the saved
 * volume and then starts the mission. From then on those events change the picture or restart the
 * dialog. The target count lives in MGameManager, and this code only reads it.
 */
#include "game/mission/GameController.h"

#include "game/mission/MGameManager.h"
#include "game/mission/Typing.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedVolume.h"
#include "kit/KitEvents.h"
#include "kit/pickups/PickupEvents.h"
#include "kit/weapons/Firearm.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"

BL_DEFINE_COMPONENT(GameController, platform::Component)

void GameController::Describe(platform::Describer<GameController>& d) {
    d.Field("messageDialog", &GameController::messageDialog);
    d.Field("typingText", &GameController::typingText);
    d.Field("mainCamera", &GameController::mainCamera);
    d.Field("controls", &GameController::controls);
    d.Field("missionsIntros", &GameController::missionsIntros);
    d.Field("alarmAudioSource", &GameController::alarmAudioSource);
    d.Field("weaponImage", &GameController::weaponImage);
    d.Field("isAlarmedOn", &GameController::isAlarmedOn);
    d.Op("StartMission", &GameController::StartMission);
    // Both forms under one name; a caller with two arguments gets the second.
    d.Op("EnableMessageDialog", static_cast<void (GameController::*)(std::string)>(&GameController::EnableMessageDialog));
    d.Op("EnableMessageDialog",
         static_cast<void (GameController::*)(std::string, float)>(&GameController::EnableMessageDialog));
    d.Op("IsAllTargetDestroyed", &GameController::IsAllTargetDestroyed);
    // The same name again as a value to read, with no setter; it goes through the const twin
    // because the operation itself is not const.
    d.Property<bool>("IsAllTargetDestroyed", &GameController::AllTargetsDestroyed, nullptr);
    d.Op("TurnOffAlarm", &GameController::TurnOffAlarm);
    d.Op("ChangeWeaponImage", &GameController::ChangeWeaponImage);
}

void GameController::OnCreate() {
    Instance = this;
    platform::SceneEvents::Subscribe<WeaponEnabledEvent>(*this, [this](const WeaponEnabledEvent& e) {
        // A controller that a later one has replaced as `Instance` stays subscribed but ignores
        // the event, so only the current one reacts.
        if (Instance.get() == this) ChangeWeaponImage(e.weapon->weaponPicture);
    });
    platform::SceneEvents::Subscribe<PickupMessageEvent>(*this, [this](const PickupMessageEvent& e) {
        if (Instance.get() == this) EnableMessageDialog(e.message);
    });
    ApplySavedVolume();
    StartMission();
}

void GameController::StartMission() {
    if (controls) controls->SetActive(true);
    MGameManager& game = MGameManager::Instance();
    game.isReady = true;
    const int intro = game.missionNumber;
    // The mission number is used as a zero-based index: with three intros 0 to 2 are valid, and 3
    // is logged as an error. An empty slot is logged too, and in both cases the start carries on
    // with the camera.
    if (intro >= 0 && intro < static_cast<int>(missionsIntros.size()) && missionsIntros[intro]) {
        missionsIntros[intro]->SetActive(false);
    } else {
        platform::Log::Error("GameController: no mission intro at index " + std::to_string(intro));
    }
    // The camera type lives in the renderer; reach it by name so the game does not depend on it.
    if (mainCamera) {
        if (const platform::TypeInfo* camera = platform::TypeRegistry::Find("Camera"))
            if (platform::Component* c = mainCamera->GetComponent(*camera)) c->SetEnabled(true);
    }
}

void GameController::EnableMessageDialog(std::string message) {
    if (!messageDialog || !typingText) {
        platform::Log::Error("GameController: no message dialog for \"" + message + "\"");
        return;
    }
    // Switching the dialog off and on restarts its typewriter with the new text.
    if (messageDialog->activeInHierarchy()) messageDialog->SetActive(false);
    // Set while the dialog is off, so the new text is in place when it is switched on again.
    typingText->message = std::move(message);
    messageDialog->SetActive(true);
}

void GameController::EnableMessageDialog(std::string message, float disableTime) {
    // Stored before the dialog opens. The one-argument form leaves this value alone, so it runs
    // with whatever time `typingText` holds.
    if (typingText) typingText->disableTime = disableTime;
    EnableMessageDialog(std::move(message));
}

bool GameController::IsAllTargetDestroyed() { return AllTargetsDestroyed(); }

// Zero counts as done, and so does a count that has dropped below it.
bool GameController::AllTargetsDestroyed() const { return MGameManager::Instance().numberOfTargets < 1; }

void GameController::TurnOffAlarm() {
    // The flag decides, not the sound: while it is false the audio source is left untouched, so
    // repeated calls do nothing.
    if (!isAlarmedOn) return;
    isAlarmedOn = false;
    if (alarmAudioSource) alarmAudioSource->Stop();
}

void GameController::ChangeWeaponImage(platform::ui::Sprite cWeapon) {
    if (weaponImage) weaponImage->sprite = std::move(cWeapon);
}
