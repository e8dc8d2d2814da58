#pragma once
// Counts down the time allowed for the level (scaled game time, so a frozen game stops the clock),
// shows it as minutes and seconds, and reports the loss once when it runs out.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class TimeController : public platform::Component {
    BL_COMPONENT(TimeController)
public:
    static constexpr float extensionSeconds = 10.0f;
    static constexpr float attackModeAfterSeconds = 10.0f;

    // The timer of the loaded mission, set when it is created.
    static inline platform::Ref<TimeController> Instance;
    static inline bool isTimeOver = false;   // the failure of this expiry was reported
    static inline bool isGamePaused = false; // stops the countdown while set
    static inline bool isAttackMode = false; // 10 s of the level's time have passed; nothing reads it

    platform::Ref<platform::ui::Text> timecounterText;
    platform::Ref<platform::ui::Text> TimeUptext;      // not used by any operation
    std::vector<int> timeToCompleteLevels;         // seconds, indexed by level number modulo 10
    int Minutes = 0;
    int Seconds = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // A further 10 seconds after an expiry; the next expiry is reported again.
    void starton_failtime();

    float timeLeft() const { return timeToCompleteLevel; }
    // "0" + minutes + ":" + seconds, the seconds with a leading "0" below 10 ("02:05", "010:00").
    static std::string DisplayText(int minutes, int seconds);

private:
    // The process-wide flags as described properties, for scene data, scripts and the overlay.
    bool TimeOver() const { return isTimeOver; }
    void SetTimeOver(bool v) { isTimeOver = v; }
    bool GamePaused() const { return isGamePaused; }
    void SetGamePaused(bool v) { isGamePaused = v; }
    bool AttackMode() const { return isAttackMode; }
    void SetAttackMode(bool v) { isAttackMode = v; }

    // The level's allowed time; a configuration error falls back to `fallbackSeconds`.
    float AllowedTime() const;
    bool HasEntry() const;
    static constexpr float fallbackSeconds = 600.0f;

    float timeToCompleteLevel = 0.0f;
    int remainder = 0;
};
