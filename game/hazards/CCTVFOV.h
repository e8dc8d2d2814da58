#pragma once
// The field of view of a security camera: a trigger volume in front of the lens. The player inside
// it for 3 s of game time raises the level alarm: the alarm sound, the mission controller's alarm
// flag, and (once in the life of the level) this camera's reinforcements, one copy of `enemy` at
// each of its spawn points. Leaving within the 3 s ends the countdown; once this camera has raised
// the alarm, every later entry raises it again 3 s on, whatever the player does. Each raise is
// published as an AlarmEvent.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
class AnimationController;
class AudioSource;
}  // namespace platform

class CCTVFOV : public platform::Component {
    BL_COMPONENT(CCTVFOV)
public:
    static constexpr float kDetectionSeconds = 3.0f;
    static constexpr const char* kDetectionRoutine = "DetectionTime";

    platform::Ref<platform::AudioSource> audioSource;          // detection sound, while the player is in view
    platform::Ref<platform::AnimationController> anim;         // the camera's sweep; held while the player is in view
    std::vector<platform::Ref<platform::Object>> alarmedAreaEnemies;  // reinforcement spawn points, in order
    platform::Ref<platform::Object> enemy;                     // the reinforcement template

    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    // A countdown runs (the player is in view and the alarm is not yet raised by this camera).
    bool counting() const { return isPlayerDetect && IsRoutineRunning(kDetectionRoutine); }
    bool alarmed() const { return isAlarmed; }

private:
    platform::Routine DetectionTime();
    void InitAlarmedAreaEnemies();

    bool isPlayerDetect = false;
    bool isAlarmed = false;
    bool playerInits = false;
};
