#include "content/mission/PanelBuilder.h"

#include "content/scenes/AdPlacements.h"
#include "content/ui/UiBuild.h"
#include "game/mission/UiManager.h"

using namespace missionbuild;
using platform::Object;

void BuildPanels(MissionBuild& build) {
    UiManager& ui = *build.ui;
    Object& canvas = *build.canvas;
    MissionRefs& refs = build.refs;

    Object& selection = uibuild::Panel(canvas, "selectionPanel", kCentre, {700, 300}, {0, 0}, kPanelColour, false);
    uibuild::Bind(uibuild::Button(selection, "CrossButton", "X", kTopRight, {50, 50}, {-10, -10}), ui, "crossbutton");
    ui.selectionPanel = &selection;

    Object& pausePanel = uibuild::Panel(canvas, "PausePannel", kCentre, {500, 400}, {0, 0}, kPanelColour, false);
    uibuild::Label(pausePanel, "Title", "PAUSED", kTop, {400, 60}, {0, -20}, 32);
    refs.pausePanel = &pausePanel;
    refs.pauseResumeButton = &uibuild::Button(pausePanel, "ResumeButton", "RESUME", kCentre, {260, 60}, {0, 40});
    uibuild::Bind(*refs.pauseResumeButton, ui, "ResumeButton");
    refs.pauseRestartButton = &uibuild::Button(pausePanel, "RestartButton", "RESTART", kCentre, {260, 60}, {0, -40});
    refs.pauseHomeButton = &uibuild::Button(pausePanel, "HomeButton", "HOME", kCentre, {260, 60}, {0, -120});
    ui.PausePannel = &pausePanel;

    Object& complete = uibuild::Panel(canvas, "CompletePannel", kCentre, {600, 460}, {0, 0}, kPanelColour, false);
    uibuild::Label(complete, "Title", "MISSION COMPLETE", kTop, {560, 60}, {0, -20}, 32);
    const char* rows[] = {"Body", "Head", "Mission", "Total"};
    platform::Ref<platform::ui::Text>* targets[] = {&ui.Bodytext, &ui.Headtext, &ui.MissionScore, &ui.TotalLevelScore};
    const char* names[] = {"Bodytext", "Headtext", "MissionScore", "TotalLevelScore"};
    for (int i = 0; i < 4; ++i) {
        uibuild::Label(complete, std::string(rows[i]) + "Caption", rows[i], kCentre, {200, 40},
                       {-110, 110.0f - 50.0f * float(i)});
        *targets[i] = uibuild::Label(complete, names[i], "0", kCentre, {200, 40}, {110, 110.0f - 50.0f * float(i)});
    }
    uibuild::Label(complete, "Question", "Go on to the next level?", kCentre, {500, 40}, {0, -110});
    uibuild::Bind(uibuild::Button(complete, "NextButton", "NEXT", {0.5f, 0.0f}, {200, 60}, {-120, 30}), ui,
                  "NextLevelButton");
    uibuild::Bind(uibuild::Button(complete, "NoButton", "NO", {0.5f, 0.0f}, {200, 60}, {120, 30}), ui, "ProceedNo");
    ui.CompletePannel = &complete;

    Object& fail = uibuild::Panel(canvas, "FailPannel", kCentre, {600, 360}, {0, 0}, kPanelColour, false);
    uibuild::Label(fail, "Title", "MISSION FAILED", kTop, {560, 60}, {0, -20}, 32);
    uibuild::Bind(uibuild::Button(fail, "RestartButton", "RESTART", {0.5f, 0.0f}, {180, 60}, {-190, 30}), ui,
                  "RestartButton");
    uibuild::Bind(uibuild::Button(fail, "HomeButton", "HOME", {0.5f, 0.0f}, {180, 60}, {0, 30}), ui, "HomeButton");
    refs.failExtendButton = &uibuild::Button(fail, "ExtendButton", "+10 S", {0.5f, 0.0f}, {180, 60}, {190, 30});
    ui.FailPannel = &fail;
    scenes::AttachMissionAdPlacements(complete, fail, pausePanel);
}
