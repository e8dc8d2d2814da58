/*
 * Fills the HUD canvas with the weapon selection, pause, success and failure dialogs, then settles
 * which dialog draws over which. BuildPanels stores each panel and score text it makes in the
 * UiManager or in build.refs, where later build steps and the running mission pick them up.
 * StackPanels works from canvas names alone, so it can also order dialogs that other builders
 * made, but only those that exist when it runs.
 */
#include "content/mission/PanelBuilder.h"

#include "content/ui/AdPlacements.h"
#include "content/ui/HudWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/mission/FailureReason.h"
#include "game/mission/UiManager.h"
#include "platform/core/Log.h"
#include "platform/ui/PointerPanel.h"

using namespace missionbuild;
using namespace menuui;
using platform::Object;
namespace ui = platform::ui;

namespace {

// A dialog plate in the menu's look, with its title in the accent colour (or `titleColour`).
Object& Dialog(Object& canvas, const std::string& name, glm::vec2 size, const std::string& title,
               glm::vec4 titleColour = palette::kAccent) {
    // Title and rule take their width from the plate: the pause dialog, 480 wide, gets a title 440
    // wide and a rule 400 wide.
    Object& o = Card(canvas, name, kCentre, size, {0, 0}, {0.05f, 0.06f, 0.055f, 0.97f}, false);
    Caption(o, "Title", title, kTop, {size.x - 40, 60}, {0, -18}, 32, ui::TextAnchor::MiddleCenter, titleColour, true);
    Box(o, "Rule", kTop, {size.x - 80, 2}, {0, -82}, {palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.35f});
    return o;
}

} // namespace

// Needs build.ui and build.canvas to be set, as both are dereferenced at once.
void BuildPanels(MissionBuild& build) {
    UiManager& ui = *build.ui;
    Object& canvas = *build.canvas;
    MissionRefs& refs = build.refs;

    Object& selection = Card(canvas, "selectionPanel", kCentre, {700, 300}, {0, 0}, palette::kPanel, false);
    Caption(selection, "Title", "WEAPONS", {0.0f, 1.0f}, {300, 40}, {24, -12}, 22, ui::TextAnchor::MiddleLeft,
            palette::kAccent, true);
    Object& cross = uibuild::Button(selection, "CrossButton", "X", kTopRight, {46, 46}, {-10, -10});
    StyleAction(cross, Weight::Quiet);
    // The action is named by a string, so renaming it in UiManager means changing the text here
    // too.
    uibuild::Bind(cross, ui, "crossbutton");
    ui.selectionPanel = &selection;

    Object& pausePanel = Dialog(canvas, "PausePannel", {480, 400}, "PAUSED");
    refs.pausePanel = &pausePanel;
    refs.pauseResumeButton =
        &Action(pausePanel, "ResumeButton", "RESUME", kCentre, {280, 58}, {0, 30}, Weight::Primary, 22);
    uibuild::Bind(*refs.pauseResumeButton, ui, "ResumeButton");
    // Restart and home get no binding here. They are only handed over in build.refs, and the
    // mission frame binds them.
    refs.pauseRestartButton = &Action(pausePanel, "RestartButton", "RESTART", kCentre, {280, 58}, {0, -44});
    refs.pauseHomeButton = &Action(pausePanel, "HomeButton", "HOME", kCentre, {280, 58}, {0, -118});
    ui.PausePannel = &pausePanel;

    Object& complete = Dialog(canvas, "CompletePannel", {600, 470}, "MISSION COMPLETE", palette::kGood);
    // The three arrays run in parallel: entry i gives a row's caption, the UiManager field it
    // fills and its object name. A new score needs an entry in each of them and a higher loop
    // limit.
    const char* rows[] = {"Body", "Head", "Mission", "Total"};
    platform::Ref<ui::Text>* targets[] = {&ui.Bodytext, &ui.Headtext, &ui.MissionScore, &ui.TotalLevelScore};
    const char* names[] = {"Bodytext", "Headtext", "MissionScore", "TotalLevelScore"};
    for (int i = 0; i < 4; ++i) {
        // Rows step down by 46 from 100, giving 100, 54, 8 and -38. The total's rule at y + 23 is
        // then at -15, halfway between the last two rows.
        const float y = 100.0f - 46.0f * float(i);
        const bool total = i == 3;
        if (total) Box(complete, "TotalRule", kCentre, {440, 2}, {0, y + 23}, {1, 1, 1, 0.12f});
        Caption(complete, std::string(rows[i]) + "Caption", rows[i], kCentre, {220, 40}, {-110, y}, 20,
                ui::TextAnchor::MiddleLeft, total ? palette::kText : palette::kMuted, total);
        *targets[i] = &Caption(complete, names[i], "0", kCentre, {220, 40}, {110, y}, total ? 26 : 22,
                               ui::TextAnchor::MiddleRight, total ? palette::kAccent : palette::kText, true);
    }
    Caption(complete, "Question", "Go on to the next level?", kCentre, {500, 40}, {0, -110}, 20,
            ui::TextAnchor::MiddleCenter, palette::kMuted);
    uibuild::Bind(Action(complete, "NextButton", "NEXT", {0.5f, 0.0f}, {210, 58}, {-120, 28}, Weight::Primary), ui,
                  "NextLevelButton");
    uibuild::Bind(Action(complete, "NoButton", "NO", {0.5f, 0.0f}, {210, 58}, {120, 28}), ui, "ProceedNo");
    ui.CompletePannel = &complete;

    Object& fail = Dialog(canvas, "FailPannel", {640, 360}, "MISSION FAILED", palette::kDanger);
    IconImage(fail, "Icon", Icon::Skull, kCentre, {72, 72}, {0, 30}, {palette::kDanger.r, palette::kDanger.g,
                                                                     palette::kDanger.b, 0.8f});
    // Three buttons 190 wide, set 200 apart, leave gaps of 10 and take 590 of the plate's 640.
    uibuild::Bind(Action(fail, "RestartButton", "RESTART", {0.5f, 0.0f}, {190, 58}, {-200, 28}, Weight::Primary), ui,
                  "RestartButton");
    uibuild::Bind(Action(fail, "HomeButton", "HOME", {0.5f, 0.0f}, {190, 58}, {0, 28}), ui, "HomeButton");
    // Left unbound like the pause panel's restart and home buttons, for the frame to bind through
    // build.refs.
    refs.failExtendButton = &Action(fail, "ExtendButton", "+10 S", {0.5f, 0.0f}, {190, 58}, {200, 28});
    ui.FailPannel = &fail;
    // Why it failed, between the skull and the buttons; written by a component that is on from the start.
    ui.object().AddComponent<FailureReason>().reasonText =
        &Caption(fail, "Reason", "", kCentre, {580, 40}, {0, -42}, 22, ui::TextAnchor::MiddleCenter, palette::kText);
    adplacements::AttachMissionAdPlacements(complete, fail, pausePanel);
}

void StackPanels(MissionBuild& build) {
    Object* canvas = build.canvas;
    if (!canvas) return;
    // A missing panel is logged and passed over, so the others still get their order.
    for (const char* name : kPanelStack) {
        Object* panel = canvas->FindChild(name);
        if (!panel) {
            platform::Log::Error(std::string("Mission panels: no ") + name + " on the HUD canvas");
            continue;
        }
        // Each panel in turn goes to the end of the sibling list, so the last one moved,
        // FailPannel, ends on top and those moved earlier keep their order below it.
        panel->SetSiblingIndex(canvas->childCount());
        // The message dialog only tells; the briefing asks for its OK button alone.
        if (std::string_view(name) == MissionFrameNames::MessageDialog) continue;
        // For the briefing the marker goes on the OK button, not the panel, so the pointer stays
        // with the view until that button is shown. Names are compared as string_view because
        // comparing two char pointers would compare addresses.
        Object* needsPointer = std::string_view(name) == "parenttutorial" ? build.refs.okButton.get() : panel;
        // The lookup keeps a panel that already has a PointerPanel from getting a second one.
        if (needsPointer && !needsPointer->GetComponent<ui::PointerPanel>())
            needsPointer->AddComponent<ui::PointerPanel>();
    }
}
