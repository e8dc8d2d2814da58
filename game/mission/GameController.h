#pragma once
// The mission scene's controller: restores the sound volume, starts the mission, owns the message
// dialog every in-mission component speaks through, the alarm flag and sound, and the HUD picture
// of the current weapon. In-mission components find the player through `mainCamera`.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace platform {
class AudioSource;
}
class Typing;

class GameController : public platform::Component {
    BL_COMPONENT(GameController)
public:
    // The controller of the loaded mission scene, set when it is created; null without one.
    static inline platform::Ref<GameController> Instance;

    platform::Ref<platform::Object> mainCamera;               // carries the camera controller naming the player
    platform::Ref<platform::Object> controls;                 // root of the on-screen controls
    std::vector<platform::Ref<platform::Object>> missionsIntros; // indexed by MGameManager.missionNumber
    platform::Ref<platform::AudioSource> alarmAudioSource;
    platform::Ref<platform::ui::Image> weaponImage;
    bool isAlarmedOn = false;

    void OnCreate() override;

    // Controls on, mission ready, the mission's intro hidden, the main camera on.
    void StartMission();
    // Shows `message` on the dialog, restarting its typewriter if a message is being shown.
    void EnableMessageDialog(std::string message);
    // The same, first setting how long (seconds, >= 0) the typed text stays.
    void EnableMessageDialog(std::string message, float disableTime);
    // True when no bomb target is left (numberOfTargets below 1).
    bool IsAllTargetDestroyed();
    void TurnOffAlarm();
    void ChangeWeaponImage(platform::ui::Sprite cWeapon);

private:
    // IsAllTargetDestroyed as a read-only described property, so scripts can see its answer.
    bool AllTargetsDestroyed() const;

    platform::Ref<platform::Object> messageDialog;
    platform::Ref<Typing> typingText;
};
