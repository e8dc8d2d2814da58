#pragma once
// The settings panel: the master-volume slider bound to the saved "Volume" (saved only by the
// panel's back button), and the reset-game confirmation opened and closed through the main menu's
// animation controller (triggers "Reset" and "ResetBack"). Confirming clears nothing.
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"

class SettingsPanel : public platform::Component {
    BL_COMPONENT(SettingsPanel)
public:
    platform::Ref<platform::ui::Slider> volumeSlider;

    void OnEnable() override;

    void OnSliderValueChanged();
    void EnableResetAuthPanel();
    void ResetGameYesButton();
    void ResetGameNoButton();
    void BackButton();
};
