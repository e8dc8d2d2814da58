#pragma once
// The mission's events, published through the loaded scene's channels (platform/scene/SceneEvents.h).
#include "game/mission/MissionState.h"

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

// An alarm was raised (a camera or a guard saw the player) or cleared.
struct AlarmEvent {
    bool raised = true;                     // false: cleared
    platform::Ref<platform::Object> source; // the camera, guard or panel; null when unknown
    glm::vec3 position{0.0f};               // where it was raised
};

// A kill counted toward the current Kill objective (published by ObjectiveHandler after the HUD
// counters and before the win is reported).
struct ObjectiveProgressEvent {
    int level = 0;       // level number
    int objective = 0;   // index of the objective within the level that the kill counted for
    int enemiesLeft = 0; // kills still needed for it
    int killCount = 0;   // counted kills in this mission
    bool objectiveDone = false;
    bool levelDone = false; // it was the level's last objective
};

// The mission's outcome was decided (or, after extra time was bought, play resumed).
struct MissionResultEvent {
    MissionState state = MissionState::Playing;
    int level = 0; // level number of the chosen campaign
};
