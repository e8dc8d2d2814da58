#pragma once
// Where a bomb mission ends. The player reaching it with every target done finishes the mission:
// the message, one more finished mission counted, the outro shown, the NPCs and the on-screen
// controls hidden. With a target left the player is told to finish the other objectives first.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class EscapePoint : public platform::Component {
    BL_COMPONENT(EscapePoint)
public:
    static constexpr const char* kNotFinishedMessage = "Mission is not finished yet. Complete All Others Objectives!";
    static constexpr const char* kFinishedMessage = "Mission Finished!";
    static constexpr float kMessageSeconds = 2.0f;

    platform::Ref<platform::Object> missionOutro;
    platform::Ref<platform::Object> npc;
    platform::Ref<platform::Object> controls;

    void OnTriggerEnter(platform::Collider& other) override;
};
