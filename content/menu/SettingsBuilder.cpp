/*
 * Lays out two dialogs on the menu canvas and wires their controls to the SettingsPanel component
 * on the first one. The slider and buttons hand their events to that component by method name,
 * except EXIT GAME, which goes to the main menu. The settings dialog is handed to the menu, the
 * confirmation to an AnimatedPanel, and two buttons go back into the shared build state.
 */
#include "content/menu/SettingsBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "game/frontend/AnimatedPanel.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/SettingsPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFactory.h"

using namespace menubuild;

// The menu, canvas, menu object and animation controller must be set in the build state before
// this call, as they are dereferenced at once.
void BuildSettings(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& canvas = *build.canvas;
    Object& menuObject = *build.menuObject;
    platform::AnimationController& anim = *build.anim;
    Object& settings = Dialog(canvas, "SettingPen", {600, 420}, "SETTINGS");
    menu.SettingPen = &settings;
    auto& settingsPanel = settings.AddComponent<SettingsPanel>();
    Object& settingsCard = CardOf(settings);
    menuui::Caption(settingsCard, "VolumeCaption", "MASTER VOLUME", {0.0f, 1.0f}, {300, 30}, {50, -94}, 17,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);
    // Starts at the listener's current volume. The handler is bound after creation, so setting up
    // this start value does not reach it.
    ui::Slider& slider = ui::UiFactory::CreateSlider(settingsCard, "VolumeSlider", {{0.5f, 1.0f}, {500, 26}, {0, -140}},
                                                     0.0f, 1.0f, platform::AudioListener::volume());
    slider.object().FindChild("Background")->GetComponent<ui::Image>()->color = {1, 1, 1, 0.12f};
    slider.object().FindChild("Fill")->GetComponent<ui::Image>()->color = pal::kAccent;
    slider.object().FindChild("Handle")->GetComponent<ui::Image>()->color = pal::kText;
    slider.onValueChanged.AddBinding(settingsPanel, "OnSliderValueChanged");
    settingsPanel.volumeSlider = &slider;
    Object& resetButton = menuui::Action(settingsCard, "ResetButton", "RESET PROGRESS", {0.5f, 1.0f}, {500, 54},
                                         {0, -196}, Weight::Secondary, 19);
    Object& exitFromSettings = menuui::Action(settingsCard, "ExitButton", "EXIT GAME", {0.5f, 1.0f}, {500, 54},
                                              {0, -262}, Weight::Secondary, 19);
    Object& settingsBack =
        menuui::Action(settingsCard, "BackButton", "BACK", {0.5f, 0.0f}, {240, 54}, {0, 28}, Weight::Primary, 20);
    // Handlers are given as strings, so renaming one of these methods means changing its name here
    // too.
    OnClick(resetButton, settingsPanel, "EnableResetAuthPanel");
    OnClick(exitFromSettings, menu, "EnableExitPanel");
    OnClick(settingsBack, settingsPanel, "BackButton");
    Object& resetConfirm = Dialog(canvas, "ResetAuthPanel", {600, 300}, "RESET PROGRESS?");
    menuui::Caption(CardOf(resetConfirm), "Body",
                    "Resetting is switched off in this version: your funds, guns and levels are kept.", {0.5f, 0.5f},
                    {520, 70}, {0, 16}, 17, ui::TextAnchor::MiddleCenter, pal::kMuted)
        .wrap = true;
    // Two 220 wide buttons centred at -120 and 120 leave a gap of 20 between them in the 600 wide
    // card.
    Object& resetYes = menuui::Action(CardOf(resetConfirm), "YesButton", "UNDERSTOOD", {0.5f, 0.0f}, {220, 54},
                                      {-120, 28}, Weight::Primary, 19);
    Object& resetNo = menuui::Action(CardOf(resetConfirm), "NoButton", "CANCEL", {0.5f, 0.0f}, {220, 54}, {120, 28},
                                     Weight::Secondary, 19);
    OnClick(resetYes, settingsPanel, "ResetGameYesButton");
    OnClick(resetNo, settingsPanel, "ResetGameNoButton");
    auto& follower = menuObject.AddComponent<AnimatedPanel>();
    follower.controller = &anim;
    follower.panel = &resetConfirm;

    build.settingsBack = &settingsBack;
    build.resetNo = &resetNo;
}
