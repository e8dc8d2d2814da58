/*
 * Sets up keyboard and pad control in two independent steps. The key table goes into the render
 * system's input bindings, which outlive a single menu build, while the navigator and its focus
 * frame are made anew on the canvas. The navigator takes its back buttons from the build record,
 * so it comes after the screens and dialogs.
 */
#include "content/menu/NavigationBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "game/frontend/MenuNavigator.h"
#include "platform/input/InputBindings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <string_view>
#include <utility>

using namespace menubuild;

void BindMenuKeys() {
    platform::InputBindings& bindings = platform::RenderSystem::Get().input().Bindings();
    // A control on Up stands for the whole table being bound, so building the menu again does not
    // add the entries twice.
    if (bindings.ControlsOf(MenuNavigator::kUp).empty()) {
        const std::pair<const char*, std::string_view> keys[] = {
            {"key:Up", MenuNavigator::kUp},         {"key:Down", MenuNavigator::kDown},
            {"key:Left", MenuNavigator::kLeft},     {"key:Right", MenuNavigator::kRight},
            {"key:Return", MenuNavigator::kSubmit}, {"key:Keypad Enter", MenuNavigator::kSubmit},
            {"key:Escape", MenuNavigator::kCancel}, {"key:Backspace", MenuNavigator::kCancel},
            {"pad:dpup", MenuNavigator::kUp},       {"pad:dpdown", MenuNavigator::kDown},
            {"pad:dpleft", MenuNavigator::kLeft},   {"pad:dpright", MenuNavigator::kRight},
            {"pad:a", MenuNavigator::kSubmit},      {"pad:b", MenuNavigator::kCancel},
        };
        for (const auto& [control, action] : keys) bindings.Bind(control, std::string(action));
    }
}

void BuildMenuNavigation(MenuBuild& build) {
    Object& canvas = *build.canvas;
    // Keyboard and pad: a focus frame drawn over everything, Escape presses the nearest way back.
    Object& focus = menuui::Outline(canvas, "FocusFrame", {1.0f, 0.86f, 0.45f, 1.0f}, 3, false);
    auto& navigator = canvas.AddComponent<MenuNavigator>();
    navigator.focusFrame = focus.GetComponent<ui::RectTransform>();
    // The order is the priority. The reset dialog's NO precedes the settings' way back, since that
    // dialog lies over the settings, and the home screen's exit button comes last. Pointers are
    // stored as they are, so a new entry needs its builder to have run.
    for (Object* back :
         {build.resetNo, build.exitNo, build.profileOk, build.rankClose, build.cashClose, build.continueButton,
          build.settingsBack, build.levelBack, build.envBack, build.homeButton, build.homeButtons[3]})
        navigator.backButtons.push_back(back);
}
