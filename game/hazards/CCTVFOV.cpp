/*
 * Turns the player's stay in a trigger volume into an alarm. Entering starts the DetectionTime
 * routine; leaving stops it as long as this camera has not yet raised an alarm. When the wait runs
 * out, the routine sounds the alarm, sets the controller's flag, calls for reinforcements and
 * publishes the event, in that order.
 */
#include "game/hazards/CCTVFOV.h"

#include "game/mission/GameController.h"
#include "game/mission/MissionEvents.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/scene/Scene.h"

BL_DEFINE_COMPONENT(CCTVFOV, platform::Component)

void CCTVFOV::Describe(platform::Describer<CCTVFOV>& d) {
    d.Field("audioSource", &CCTVFOV::audioSource);
    d.Field("anim", &CCTVFOV::anim);
    d.Field("alarmedAreaEnemies", &CCTVFOV::alarmedAreaEnemies);
    d.Field("enemy", &CCTVFOV::enemy);
    d.Field("isPlayerDetect", &CCTVFOV::isPlayerDetect);
    d.Field("isAlarmed", &CCTVFOV::isAlarmed);
    d.Field("playerInits", &CCTVFOV::playerInits);
    // Has no setter, because the value is worked out from the detection flag and the running
    // routine.
    d.Property<bool>("counting", &CCTVFOV::counting, nullptr);
}

void CCTVFOV::OnStart() {
    // Raising the alarm still works without reinforcements; say once that this camera has none.
    if (alarmedAreaEnemies.empty() || !enemy)
        platform::Log::Warning("CCTVFOV '" + object().name + "': no reinforcements (" +
                               (enemy ? "no spawn points" : "no enemy template") + "); the alarm brings none");
}

void CCTVFOV::OnTriggerEnter(platform::Collider& other) {
    if (other.object().tag != "Player") return;
    isPlayerDetect = true;
    if (audioSource) audioSource->Play();
    StartRoutine(kDetectionRoutine, DetectionTime());
    if (anim) anim->SetEnabled(false);
}

void CCTVFOV::OnTriggerExit(platform::Collider& other) {
    if (other.object().tag != "Player") return;
    // Once `isAlarmed` is set this branch is skipped, so a countdown begun by a later entry runs
    // to its end even if the player leaves at once.
    if (isPlayerDetect && !isAlarmed) {
        isPlayerDetect = false;
        StopRoutine(kDetectionRoutine);
    }
    if (audioSource) audioSource->Stop();
    if (anim) anim->SetEnabled(true);
}

platform::Routine CCTVFOV::DetectionTime() {
    co_await platform::WaitSeconds(kDetectionSeconds);
    if (GameController* game = GameController::Instance.get()) {
        // An alarm that is already sounding, perhaps raised by another camera, is not started
        // over.
        if (game->alarmAudioSource && !game->alarmAudioSource->IsPlaying()) game->alarmAudioSource->Play();
        game->isAlarmedOn = true;
    }
    InitAlarmedAreaEnemies();
    isAlarmed = true;
    // The player may still be in view, so the detection sound is stopped here without waiting for
    // an exit.
    if (audioSource) audioSource->Stop();
    platform::SceneEvents::Publish(AlarmEvent{true, &object(), transform().position()});
}

void CCTVFOV::InitAlarmedAreaEnemies() {
    if (playerInits) return;
    // Set before the template is checked, so the first alarm uses up the one chance even when
    // there is nothing to spawn.
    playerInits = true;
    const platform::Object* prefab = enemy.get();
    if (!prefab) return;
    for (const auto& point : alarmedAreaEnemies)
        if (const platform::Object* at = point.get())
            platform::Instantiate(*prefab, at->transform().position(), at->transform().rotation());
}
