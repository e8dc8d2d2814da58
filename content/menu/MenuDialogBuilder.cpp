/*
 * Builds the exit confirmation and the call sign dialog on the shared veiled card. Both start
 * hidden and are handed to the menu component, whose operations their buttons call; no show or
 * hide binding is added here. The button that leaves each dialog is kept in the build record for
 * the keyboard and pad navigation.
 */
#include "content/menu/MenuDialogBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/PlayerName.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiFactory.h"

using namespace menubuild;

void BuildExitDialog(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& canvas = *build.canvas;
    Object& exitDialog = Dialog(canvas, "ExitPanel", {520, 260}, "LEAVE THE FIELD?");
    menu.ExitPanel = &exitDialog;
    menuui::Caption(CardOf(exitDialog), "Body", "Your progress is saved.", {0.5f, 0.5f}, {440, 40}, {0, 10}, 18,
                    ui::TextAnchor::MiddleCenter, pal::kMuted);
    Object& exitYes = menuui::Action(CardOf(exitDialog), "YesButton", "EXIT", {0.5f, 0.0f}, {200, 54}, {-110, 28},
                                     Weight::Primary, 20);
    Object& exitNo = menuui::Action(CardOf(exitDialog), "NoButton", "STAY", {0.5f, 0.0f}, {200, 54}, {110, 28},
                                    Weight::Secondary, 20);
    OnClick(exitYes, menu, "YesExitButton");
    OnClick(exitNo, menu, "NoExitButton");

    build.exitNo = &exitNo;
}

void BuildProfileDialog(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& canvas = *build.canvas;
    Object& profile = Dialog(canvas, "userprofilepanel", {560, 290}, "CALL SIGN");
    menu.userprofilepanel = &profile;
    ui::InputField& field = ui::UiFactory::CreateInputField(
        CardOf(profile), "inputtext", {{0.5f, 0.5f}, {440, 56}, {0, 12}}, "Enter your call sign", 24);
    // Limits typing to the length the front end shows, through the shared constant, so the two
    // cannot drift apart.
    field.characterLimit = frontend::kMaxShownNameCharacters;
    field.object().GetComponent<ui::Image>()->color = {0.16f, 0.17f, 0.15f, 1};
    field.textComponent->color = pal::kText;
    // Typed markup such as <b> stays plain characters instead of styling the text.
    field.textComponent->richText = false;
    // Fills in the saved name without raising the field's change event, as the player has not
    // edited anything yet.
    field.SetTextWithoutNotify(build.savedName);
    menu.inputtext = &field;
    Object& profileOk =
        menuui::Action(CardOf(profile), "OkButton", "CONFIRM", {0.5f, 0.0f}, {240, 54}, {0, 26}, Weight::Primary, 20);
    OnClick(profileOk, menu, "userprofileCrossbtn");
    OnClick(profileOk, menu, "ForwardClick");

    build.profileOk = &profileOk;
}
