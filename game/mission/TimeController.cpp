/*
 * Counts the level's allowed time down, shows it and reports a loss through UiManager when it
 * drops below zero. Starting picks the time from a table by level number and clears the shared
 * flags; each update then displays, subtracts, and tests for attack mode and expiry in that order.
 * The extra-time call puts the timer back into a running state, so a second expiry can be
 * reported.
 */
#include "game/mission/TimeController.h"

#include "game/mission/UiManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <cmath>

BL_DEFINE_COMPONENT(TimeController, platform::Component)

void TimeController::Describe(platform::Describer<TimeController>& d) {
    d.Field("timecounterText", &TimeController::timecounterText);
    d.Field("TimeUptext", &TimeController::TimeUptext);
    d.Field("timeToCompleteLevels", &TimeController::timeToCompleteLevels);
    d.Field("timeToCompleteLevel", &TimeController::timeToCompleteLevel);
    d.Field("Minutes", &TimeController::Minutes);
    d.Field("Seconds", &TimeController::Seconds);
    d.Field("remainder", &TimeController::remainder);
    d.Property("isTimeOver", &TimeController::TimeOver, &TimeController::SetTimeOver);
    d.Property("isGamePaused", &TimeController::GamePaused, &TimeController::SetGamePaused);
    d.Property("isAttackMode", &TimeController::AttackMode, &TimeController::SetAttackMode);
    d.Op("starton_failtime", &TimeController::starton_failtime);
}

void TimeController::OnCreate() { Instance = this; }

void TimeController::OnStart() {
    const UiManager* ui = UiManager::instance.get();
    if (!ui) platform::Log::Error("TimeController: no UiManager; timing level 0");
    // Level 13 uses entry 3. A negative level number gives a negative remainder, which HasEntry
    // turns down.
    remainder = (ui ? ui->LevelIndex : 0) % 10;
    timeToCompleteLevel = AllowedTime();
    // The flags are static and outlive the scene, so they are cleared here or a new level could
    // begin expired or paused.
    isAttackMode = false;
    isTimeOver = false;
    isGamePaused = false;
}

bool TimeController::HasEntry() const {
    return remainder >= 0 && remainder < static_cast<int>(timeToCompleteLevels.size());
}

float TimeController::AllowedTime() const {
    if (!HasEntry()) {
        platform::Log::Error("TimeController: no time for level entry " + std::to_string(remainder) + " (" +
                             std::to_string(timeToCompleteLevels.size()) + " entries); allowing " +
                             std::to_string(static_cast<int>(fallbackSeconds)) + " s");
        return fallbackSeconds;
    }
    return static_cast<float>(timeToCompleteLevels[remainder]);
}

void TimeController::OnUpdate() {
    const float t = timeToCompleteLevel;
    // The display shows the time at the start of the frame.
    Seconds = static_cast<int>(t) % 60;
    Minutes = static_cast<int>(std::fabs(t / 60.0f));
    // Zero still counts down, because expiry needs a value below zero; once there, the time stays
    // put.
    if (t >= 0.0f && !isGamePaused) timeToCompleteLevel = t - platform::Time::deltaTime();
    // Repeats the table lookup without calling AllowedTime, which would log its error on every
    // frame for a missing entry.
    const float allowed = HasEntry() ? static_cast<float>(timeToCompleteLevels[remainder]) : fallbackSeconds;
    // With 60 s allowed, the flag comes on when 50 s are left.
    if (timeToCompleteLevel <= allowed - attackModeAfterSeconds) isAttackMode = true;
    // A won level stays won: time running out while the success panel is on its way or open does
    // not turn the win into a failure.
    UiManager* ui = UiManager::instance.get();
    const bool won = UiManager::State() == MissionState::Won;
    // isTimeOver keeps the report to one per expiry, and it is set even when there is no UiManager
    // to tell.
    if (timeToCompleteLevel < 0.0f && !isTimeOver && !won) {
        if (ui) ui->OnTimesUp();
        isTimeOver = true;
    }
    if (timecounterText) timecounterText->text = DisplayText(Minutes, Seconds);
}

void TimeController::starton_failtime() {
    if (UiManager* ui = UiManager::instance.get()) ui->ResumeAfterExtraTime();
    timeToCompleteLevel = extensionSeconds;
    isAttackMode = false;
    isTimeOver = false;
    isGamePaused = false;
}

std::string TimeController::DisplayText(int minutes, int seconds) {
    // Appended piece by piece: GCC 12 warns falsely about "literal" + std::string in release builds.
    std::string out = "0";
    out += std::to_string(minutes);
    out += ':';
    if (seconds <= 9) out += '0';
    out += std::to_string(seconds);
    return out;
}
