#pragma once
// An intro sequence before the mission; once seen it offers a skip button on later showings.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>

class MissionIntro : public platform::Component {
    BL_COMPONENT(MissionIntro)
public:
    std::string missionName = "IntroMissionOne"; // saved marker: this intro was seen
    platform::Ref<platform::Object> skipButton;

    void OnEnable() override;
    // Skip button and end of the intro: marks it seen and starts the mission.
    void ActivateMission();
};
