#include "content/mission/HudBuilder.h"

#include "content/ui/UiBuild.h"
#include "game/mission/ObjectiveBanner.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/UiManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

using namespace missionbuild;
using platform::Object;

namespace {

// Timer bar, kill counter, health bar, map, pause and zoom buttons, the current weapon's picture.
void BuildCounters(MissionBuild& build, UiManager& ui, Object& canvas) {
    Object& timerBar = uibuild::Panel(canvas, "Timerbar", kTop, {220, 50}, {0, -10}, kPanelColour);
    build.refs.timerBar = &timerBar;
    build.refs.timerText = uibuild::Label(timerBar, "TimerText", "00:00", kCentre, {200, 44});
    build.refs.timeUpText = uibuild::Label(timerBar, "TimeUpText", "", kCentre, {200, 44});
    build.refs.timeToCompleteLevels = build.data.timeToCompleteLevels;
    ui.Timerbar = &timerBar;

    Object& enemyBar = uibuild::Panel(canvas, "enemybar", kTopLeft, {220, 50}, {10, -10}, kPanelColour);
    ui.enemybar = &enemyBar;
    ui.Kill = uibuild::Label(enemyBar, "Kill", "0", {0.35f, 0.5f}, {90, 44});
    ui.TotalKill = uibuild::Label(enemyBar, "TotalKill", "/0", {0.7f, 0.5f}, {90, 44});
    ui.HealthBar = &uibuild::Panel(canvas, "HealthBar", kTopLeft, {220, 24}, {10, -70}, {0.6f, 0.1f, 0.1f, 0.9f});
    ui.Map = &uibuild::Panel(canvas, "Map", kTopRight, {160, 160}, {-10, -80}, kPanelColour);
    ui.MapPlayer = &uibuild::Panel(*ui.Map, "MapPlayer", kCentre, {12, 12}, {0, 0}, {0.2f, 0.9f, 0.2f, 1.0f});
    Object& pause = uibuild::Button(canvas, "Pause", "II", kTopRight, {60, 60}, {-10, -10});
    uibuild::Bind(pause, ui, "PauseButton");
    ui.Pause = &pause;
    ui.ZoomBtn = &uibuild::Button(canvas, "ZoomBtn", "ZOOM", kBottomRight, {100, 60}, {-10, 150});
    Object& weaponImage = uibuild::Panel(canvas, "WeaponImage", kBottomRight, {120, 60}, {-10, 80});
    build.refs.weaponImage = &weaponImage.AddComponent<platform::ui::Image>();
    build.refs.weaponImage->color = {0.1f, 0.1f, 0.1f, 0.85f};
    build.refs.weaponImage->preserveAspect = true;
}

// The on-screen controls; hidden while a panel is open.
void BuildControls(MissionBuild& build, UiManager& ui, Object& canvas) {
    Object& controls = uibuild::Panel(canvas, "PlayerControl");
    ui.PlayerControl = &controls;
    build.refs.controls = &controls;
    Object& fire = uibuild::Button(controls, "Fire", "FIRE", kBottomRight, {120, 120}, {-150, 20});
    Object& move = uibuild::Panel(controls, "Move", kBottomLeft, {200, 200}, {20, 20}, {1, 1, 1, 0.15f});
    Object& weaponButton = uibuild::Button(controls, "WeaponButton", "GUNS", kBottomRight, {100, 60}, {-290, 20});
    uibuild::Bind(weaponButton, ui, "SelctionPanel");
    Object& medKit = uibuild::Button(controls, "MedKitButton", "+", kBottomLeft, {70, 60}, {240, 20});
    uibuild::Bind(medKit, ui, "ResetHealth");
    ui.ReseThealth = uibuild::Label(medKit, "ReseThealth", "0", {1.0f, 1.0f}, {30, 30}, {0, 0}, 18);
    Object& bombButton = uibuild::Button(controls, "BombButton", "G", kBottomLeft, {70, 60}, {320, 20});
    ui.BombText = uibuild::Label(bombButton, "BombText", "0", {1.0f, 1.0f}, {30, 30}, {0, 0}, 18);
    ui.arracontrols = {&fire, &move, &weaponButton};
    const char* guns[] = {"M4", "MP5", "AK47"};
    for (int i = 0; i < 3; ++i)
        ui.EnemyGun.push_back(&uibuild::Button(controls, std::string(guns[i]) + "Button", guns[i], kBottomRight,
                                               {90, 50}, {-10.0f - 100.0f * float(i), 220}));
    for (const auto& gun : ui.EnemyGun) gun->SetActive(false);
}

// Head-shot, hit and score texts, and the tracker's reinforcement and objective banners.
void BuildMessages(MissionBuild& build, UiManager& ui, Object& canvas) {
    ui.headshottext =
        &uibuild::Panel(canvas, "headshottext", {0.5f, 0.7f}, {300, 60}, {0, 0}, {0.6f, 0.0f, 0.0f, 0.8f}, false);
    uibuild::Label(*ui.headshottext, "Label", "HEADSHOT", kCentre, {300, 60});
    ui.hitText = &uibuild::Panel(canvas, "hitText", {0.5f, 0.6f}, {200, 40}, {0, 0}, {0, 0, 0, 0}, false);
    uibuild::Label(*ui.hitText, "Label", "HIT", kCentre, {200, 40});
    ui.ScoreText = &uibuild::Panel(canvas, "ScoreText", {0.5f, 0.55f}, {200, 40}, {0, 0}, {0, 0, 0, 0}, false);
    uibuild::Label(*ui.ScoreText, "Label", "+100", kCentre, {200, 40});
    ObjectiveHandler& tracker = *build.objectives;
    tracker.CourageImage =
        &uibuild::Panel(canvas, "CourageImage", {0.5f, 0.8f}, {500, 60}, {0, 0}, kPanelColour, false);
    uibuild::Label(*tracker.CourageImage, "Label", "Enemy reinforcements are coming!", kCentre, {500, 60});
    Object& toFade = uibuild::Panel(canvas, "toFade", {0.5f, 0.8f}, {500, 60}, {0, -70}, kPanelColour, false);
    uibuild::Label(toFade, "Label", "Objective complete", kCentre, {500, 60});
    toFade.AddComponent<ObjectiveBanner>();
    tracker.toFade = &toFade;
}

// Briefing (below the panels): the parent panel holds the briefing panel with its OK button, and the
// typed text beside it, not inside it: OK closes the briefing panel while the text's typing and
// closing routines run on.
void BuildBriefing(MissionBuild& build, UiManager& ui, Object& canvas) {
    MissionRefs& refs = build.refs;
    Object& parentTutorial = uibuild::Panel(canvas, "parenttutorial");
    Object& tutorialPanel =
        uibuild::Panel(parentTutorial, "tutorialpenel", {0.5f, 0.3f}, {900, 220}, {0, 0}, kPanelColour);
    refs.tutorialText = &uibuild::Panel(parentTutorial, "TutorialText", {0.5f, 0.3f}, {860, 150}, {0, 34});
    auto& briefingText = refs.tutorialText->AddComponent<platform::ui::Text>();
    briefingText.fontSize = 22;
    briefingText.raycastTarget = false;
    refs.okButton = &uibuild::Button(tutorialPanel, "OkButton", "OK", {0.5f, 0.0f}, {140, 50}, {0, 15});
    refs.okButton->SetActive(false);
    refs.tutorialPanel = &tutorialPanel;
    refs.parentTutorial = &parentTutorial;
    ui.TutorialText = refs.tutorialText;
    ui.parenttutorial = &parentTutorial;
}

} // namespace

void BuildHud(MissionBuild& build) {
    Object& canvas = uibuild::Canvas(build.scene.CreateObject("Canvas"));
    build.canvas = &canvas;
    build.refs.canvas = &canvas;
    UiManager& ui = build.scene.CreateObject("UiManager").AddComponent<UiManager>();
    build.ui = &ui;
    ui.Player = build.player;
    ui.myGerNde = build.grenade;
    ui.Messages = build.data.Messages;
    BuildCounters(build, ui, canvas);
    BuildControls(build, ui, canvas);
    BuildMessages(build, ui, canvas);
    BuildBriefing(build, ui, canvas);
}
