#pragma once
// The keyboard's, the controller's and the window's way into the pause panel. The pause action
// (Esc, P, the controller's Start) does what the HUD's pause button does (UiManager::PauseButton)
// and, with the pause panel open, what the panel's resume button does. A window that loses the
// focus pauses a running mission; not one already decided, and not while a panel froze the game.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class PauseControl : public platform::Component {
    BL_COMPONENT(PauseControl)
public:
    platform::Ref<platform::Object> resumeButton; // the pause panel's resume, pressed by the action

    void OnUpdate() override;

private:
    void Resume();

    bool hadFocus_ = true;
};
