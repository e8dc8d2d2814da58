#pragma once
// The main menu controller. So far the flag the mission scene raises and the saved-key side of the
// environment picker; the menu's panels, frames and tweens come with the front end.
#include "platform/scene/Component.h"

#include <string_view>

class MMainMenu : public platform::Component {
    BL_COMPONENT(MMainMenu)
public:
    // Raised by the mission scene when it starts; nothing reads it.
    static inline bool isBackToMainMenu = false;
    static platform::Ref<MMainMenu> Instance;

    void OnCreate() override;

    // Environment picker: the chosen environment's key and "DefaultEnv" become 1, the other three
    // environment keys 0. The desert choice also moves "envstart" from 1 to 2.
    void DesertEnv();
    void CityEnv();
    void ArabicEnv();
    void ShipmentEnv();

private:
    static void ChooseEnvironment(std::string_view key);
};
