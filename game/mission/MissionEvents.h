#pragma once
// The mission's events, published through the loaded scene's channels (platform/scene/SceneEvents.h).
#include "game/mission/MissionState.h"

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

// An alarm was raised (a camera saw the player long enough: CCTVFOV) or cleared (the alarm button:
// AlarmButton). Published for observers after the alarm itself is switched through GameController;
// nothing in the game listens (the test bot's ears count the raised ones).
struct AlarmEvent {
    bool raised = true;                     // false: cleared
    platform::Ref<platform::Object> source; // the camera, guard or panel; null when unknown
    glm::vec3 position{0.0f};               // where it was raised
};

// The mission's outcome was decided (or, after extra time was bought, play resumed); published by
// UiManager. Heard by FailureReason ("Out of time" on the failure panel).
struct MissionResultEvent {
    MissionState state = MissionState::Playing;
    int level = 0; // level number of the chosen campaign
};
