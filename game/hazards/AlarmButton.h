#pragma once
// An alarm switch in a level. Anything entering its volume while the alarm sounds arms it; the
// player inside sees the prompt. Once armed, every use press switches the alarm off through the
// mission controller (publishing the AlarmEvent that clears it) and hides the prompt, wherever
// the player stands.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class PlayerInput;

class AlarmButton : public platform::Component {
    BL_COMPONENT(AlarmButton)
public:
    platform::Ref<platform::Object> alarmButtonImage;  // the on-screen prompt

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::Ref<PlayerInput> InputComponent;  // the scene's first
    bool isTrigger = false;
};
