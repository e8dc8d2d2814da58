/*
 * Lets a use press end a sounding alarm after something has entered the switch's volume. The
 * trigger callbacks set the arming flag and show or hide the prompt, while OnUpdate polls the
 * input and acts on the mission controller. Nothing here clears the flag, so leaving the volume
 * hides the prompt but keeps the switch armed.
 */
#include "game/hazards/AlarmButton.h"

#include "game/mission/GameController.h"
#include "game/mission/MissionEvents.h"
#include "kit/player/PlayerInput.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"
#include "platform/scene/Scene.h"

BL_DEFINE_COMPONENT(AlarmButton, platform::Component)

void AlarmButton::Describe(platform::Describer<AlarmButton>& d) {
    d.Field("InputComponent", &AlarmButton::InputComponent);
    d.Field("alarmButtonImage", &AlarmButton::alarmButtonImage);
    d.Field("isTrigger", &AlarmButton::isTrigger);
}

void AlarmButton::OnStart() { InputComponent = PlayerInput::Find(); }

void AlarmButton::OnTriggerEnter(platform::Collider& other) {
    GameController* game = GameController::Instance.get();
    if (!game || !game->isAlarmedOn) return;
    isTrigger = true;
    if (other.object().tag == "Player" && alarmButtonImage) alarmButtonImage->SetActive(true);
}

void AlarmButton::OnTriggerExit(platform::Collider& other) {
    if (other.object().tag == "Player" && alarmButtonImage) alarmButtonImage->SetActive(false);
}

void AlarmButton::OnUpdate() {
    PlayerInput* input = InputComponent.get();
    if (!isTrigger || !input || !input->UsePressed()) return;
    if (GameController* game = GameController::Instance.get()) {
        // Read before TurnOffAlarm, so that the event goes out just for a press that found the
        // alarm sounding.
        const bool sounding = game->isAlarmedOn;
        game->TurnOffAlarm();
        if (sounding) platform::SceneEvents::Publish(AlarmEvent{false, &object(), transform().position()});
    }
    if (alarmButtonImage) alarmButtonImage->SetActive(false);
}
