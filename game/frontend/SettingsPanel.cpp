/*
 * Connects the settings widgets to the audio listener, the saved volume and the main menu. Moving
 * the slider changes the sound at once, while the value reaches the preferences only in
 * BackButton. The reset dialog and the click sounds go through MMainMenu::Instance, and each use
 * checks it, so the panel also works without a menu.
 */
#include "game/frontend/SettingsPanel.h"

#include "game/frontend/FrontendObjects.h"
#include "game/frontend/MMainMenu.h"
#include "game/saved/SavedKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

using platform::Prefs;

BL_DEFINE_COMPONENT(SettingsPanel, platform::Component)

void SettingsPanel::Describe(platform::Describer<SettingsPanel>& d) {
    d.Field("volumeSlider", &SettingsPanel::volumeSlider);
    d.Op("OnSliderValueChanged", &SettingsPanel::OnSliderValueChanged);
    d.Op("EnableResetAuthPanel", &SettingsPanel::EnableResetAuthPanel);
    d.Op("ResetGameYesButton", &SettingsPanel::ResetGameYesButton);
    d.Op("ResetGameNoButton", &SettingsPanel::ResetGameNoButton);
    d.Op("BackButton", &SettingsPanel::BackButton);
}

void SettingsPanel::OnEnable() {
    // Without a saved volume the slider keeps the value it already has.
    if (volumeSlider && Prefs::HasKey(SavedKeys::Volume)) volumeSlider->SetValue(Prefs::GetFloat(SavedKeys::Volume));
}

void SettingsPanel::OnSliderValueChanged() {
    if (volumeSlider) platform::AudioListener::SetVolume(volumeSlider->value());
}

namespace {
// Does nothing when there is no menu or the menu has no animator.
void FireMenuTrigger(const char* trigger) {
    if (MMainMenu* menu = MMainMenu::Instance.get())
        if (menu->anim) menu->anim->SetTrigger(trigger);
}
} // namespace

void SettingsPanel::EnableResetAuthPanel() {
    if (MMainMenu* menu = MMainMenu::Instance.get()) menu->ForwardClick();
    FireMenuTrigger("Reset");
}

// Plays the same click and trigger as the "no" answer; both just close the dialog.
void SettingsPanel::ResetGameYesButton() {
    if (MMainMenu* menu = MMainMenu::Instance.get()) menu->BackClick();
    FireMenuTrigger("ResetBack");
}

void SettingsPanel::ResetGameNoButton() {
    if (MMainMenu* menu = MMainMenu::Instance.get()) menu->BackClick();
    FireMenuTrigger("ResetBack");
}

void SettingsPanel::BackButton() {
    MMainMenu* menu = MMainMenu::Instance.get();
    if (menu) menu->BackClick();
    // Stands outside the menu checks, so the volume is saved even when no menu exists.
    if (volumeSlider) Prefs::SetFloat(SavedKeys::Volume, volumeSlider->value());
    if (menu) {
        frontend::SetShown(menu->SettingPen, false);
        frontend::SetShown(menu->NextBtn, false);
    }
}
