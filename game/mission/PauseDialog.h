#pragma once
// The pause panel: opening it freezes the game; its buttons resume, restart the level or go home,
// each restoring the time scale first. Resuming hands the pointer back to the view when the view
// held it as the panel opened.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class PauseDialog : public platform::Component {
    BL_COMPONENT(PauseDialog)
public:
    platform::Ref<platform::Object> control; // the on-screen controls

    void OnEnable() override;

    void ResumeGame();
    // Replays the same level (the stored level number is kept).
    void RestartGame();
    void Home();

private:
    // NPCs off before the scene goes, so none of them acts in its last frame.
    static void SwitchOffNpcs();

    bool lookHeldPointer_ = false;
};
