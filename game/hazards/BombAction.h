#pragma once
// A bomb site. The player inside its volume holds the use action for `progressBarFillSpeed` seconds
// of game time in one unbroken hold to plant a bomb; the bar shows the progress and any release or
// leaving starts it again from 0. The player's motor stands still while the use action is held
// there. A planted bomb is
// one target done, is announced, and is saved (the mission's saved-run key and a key named after
// this site's object), so that loading the mission again from its save finds it planted.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform::ui {
class Image;
}

class PlayerInput;

class BombAction : public platform::Component {
    BL_COMPONENT(BombAction)
public:
    static constexpr const char* kPlantedMessage = "Objective Completed! Bomb has been planted";
    static constexpr const char* kSavedMessage = "Game Saved!";
    static constexpr float kSavedMessageDelay = 4.0f;

    platform::Ref<platform::Object> bombObj;         // the planted bomb, shown once planted
    platform::Ref<platform::Object> actionProgress;  // the progress widget
    platform::Ref<platform::Object> bombImage;       // the plant prompt
    bool bombPlantedDone = false;
    platform::Ref<platform::ui::Image> actionFillBar;

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void ShowSaveGame();

    float progress() const;
    // Set-up found the site's widgets missing: it ignores the player.
    bool inert() const { return inert_; }

private:
    void SetProgress(float amount);
    void Planted();

    platform::Ref<platform::Object> playerObj;
    platform::Ref<PlayerInput> InputComponent;
    bool readyPlanting = false;
    float progressBarFillSpeed = 10.0f;
    bool inert_ = false;
};
