/*
 * Each update turns the pause action or a fresh loss of focus into the matching button press. No
 * pause state is kept here: whether the game is paused is read from the visibility of UiManager's
 * panel.
 */
#include "game/mission/PauseControl.h"

#include "game/mission/UiManager.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

BL_DEFINE_COMPONENT(PauseControl, platform::Component)

void PauseControl::Describe(platform::Describer<PauseControl>& d) {
    d.Field("resumeButton", &PauseControl::resumeButton);
}

void PauseControl::OnUpdate() {
    const bool focused = platform::App::Focused();
    const bool focusLost = hadFocus_ && !focused;
    // Stored before the early return, so a loss of focus counts in one update only, and a window
    // left in the background does not pause again after a resume.
    hadFocus_ = focused;
    UiManager* ui = UiManager::instance.get();
    if (!ui) return;
    const bool paused = ui->PausePannel && ui->PausePannel->activeInHierarchy();
    // Tested first, so a focus loss in the same update cannot add a second press.
    if (platform::InputState::Main().WasPressed(platform::InputState::kPause)) {
        if (paused)
            Resume();
        else
            ui->PauseButton();
    } else if (focusLost && !paused && ui->state() == MissionState::Playing && platform::Time::timeScale() > 0.0f) {
        ui->PauseButton();
    }
}

void PauseControl::Resume() {
    // Through the button itself, so the action does all that a click on it does.
    if (platform::ui::Button* button = resumeButton ? resumeButton->GetComponent<platform::ui::Button>() : nullptr)
        button->onClick.Invoke();
    else
        platform::Log::Error("PauseControl: no resume button");
}
