#pragma once
// The main menu controller. Only the flag the mission scene raises lives here so far; the menu's
// panels and buttons come with the front end.
#include "platform/scene/Component.h"

class MMainMenu : public platform::Component {
    BL_COMPONENT(MMainMenu)
public:
    // Raised by the mission scene when it starts; nothing reads it.
    static inline bool isBackToMainMenu = false;
    static platform::Ref<MMainMenu> Instance;

    void OnCreate() override;
};
