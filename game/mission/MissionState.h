#pragma once
// The outcome of the loaded mission. It leaves Playing once, where the results controller
// (UiManager) decides the outcome: Won when the last objective is done, FailedByDeath when the
// player dies, FailedByTime when the clock runs out. Buying extra time after FailedByTime returns
// it to Playing. Read it through UiManager::State().
#include <string_view>

enum class MissionState { Playing, Won, FailedByDeath, FailedByTime };

// "Playing", "Won", "FailedByDeath", "FailedByTime".
constexpr std::string_view MissionStateName(MissionState state) {
    switch (state) {
        case MissionState::Playing: return "Playing";
        case MissionState::Won: return "Won";
        case MissionState::FailedByDeath: return "FailedByDeath";
        case MissionState::FailedByTime: return "FailedByTime";
    }
    return "Playing";
}
