#pragma once
// The main menu controller. So far the flag the mission scene raises, the new player's currency,
// the start button's and the environment picker's saved keys; the menu's panels, frames and tweens
// come with the front end.
#include "platform/scene/Component.h"

#include <string_view>

class MMainMenu : public platform::Component {
    BL_COMPONENT(MMainMenu)
public:
    // Raised by the mission scene when it starts; nothing reads it.
    static inline bool isBackToMainMenu = false;
    static platform::Ref<MMainMenu> Instance;

    // A new player ("firstattempt" 0) gets 1000 of currency, once per install.
    void OnCreate() override;
    // Every start of the menu sets "levelsUnLocked" and "gunsUnLocked" back to 0.
    void OnStart() override;

    // Start button: "nextClick" becomes 0; the very first press ("FirstAttempt" 0) also makes the
    // desert the environment until the player picks one.
    void StartButton();

    // Environment picker: the chosen environment's key and "DefaultEnv" become 1, the other three
    // environment keys 0. The desert choice also moves "envstart" from 1 to 2.
    void DesertEnv();
    void CityEnv();
    void ArabicEnv();
    void ShipmentEnv();

private:
    static void ChooseEnvironment(std::string_view key);
};
