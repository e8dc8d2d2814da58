/*
 * Makes the mission's HUD objects in code and hands pointers to them to the parts that drive them:
 * the UiManager, build.refs and the objectives tracker. BuildHud creates the canvas and the
 * UiManager first, then passes both through four builders for the counters, the controls, the
 * messages and the briefing. Several objects are stored twice, in the UiManager and in build.refs,
 * and both must point at the same object. StyleHud is a separate pass that restyles what stands on
 * the canvas by then.
 */
#include "content/mission/HudBuilder.h"

#include "content/ui/HudWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/hud/HealthGauge.h"
#include "game/hud/MinimapView.h"
#include "game/hud/PanelCaption.h"
#include "game/mission/ObjectiveBanner.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/mission/UiManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace missionbuild;
using namespace menuui;
using platform::Object;
namespace ui = platform::ui;

namespace {

// Gap between the HUD's plates and the canvas edge. Offsets count from the anchor with y upwards,
// so the sign follows the corner: {16, -16} at the top left, {-16, -16} at the top right.
constexpr float kMargin = 16.0f;

// Forwards to Caption with its arguments reordered and the last flag fixed to true. It returns the
// text by reference because callers keep its address and change the text later.
ui::Text& Number(Object& parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 position, int fontSize, glm::vec4 colour, ui::TextAnchor align) {
    return Caption(parent, name, text, anchor, size, position, fontSize, align, colour, true);
}

// The top-down camera of the minimap, drawing everything but the view models (layer 9).
void BuildMinimap(MissionBuild& build, Object& map) {
    Object& eye = build.scene.CreateObject("MinimapCamera");
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.depth = 50;
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 200.0f;
    camera.clearFlags = platform::CameraClear::SolidColor;
    camera.backgroundColor = {0.10f, 0.11f, 0.10f, 1.0f};
    // 1 << 9 is 512, so the complement clears that one bit and leaves the other layers' bits set.
    camera.cullingMask = ~(1 << 9);
    // Starts switched off, and no builder here turns it on; the MinimapView below holds the
    // pointer to it.
    camera.SetEnabled(false);
    auto& view = map.AddComponent<MinimapView>();
    view.player = build.player;
    view.viewCamera = &camera;
    // The view reads its screen rectangle from the map frame itself, so moving or resizing the
    // frame needs no second change here.
    view.viewRect = map.GetComponent<ui::RectTransform>();
}

// Timer, kill counter, health bar, minimap, pause and zoom buttons, the current weapon's picture.
void BuildCounters(MissionBuild& build, UiManager& ui, Object& canvas) {
    Object& timerBar = hudui::Plate(canvas, "Timerbar", kTop, {190, 52}, {0, -kMargin});
    IconImage(timerBar, "Icon", Icon::Clock, {0.0f, 0.5f}, {26, 26}, {14, 0}, palette::kAccent);
    build.refs.timerBar = &timerBar;
    // The time and the time-up text share one box, {130, 44} at {16, 0}. The second starts empty
    // so that the two do not overprint each other.
    build.refs.timerText = &Number(timerBar, "TimerText", "00:00", kCentre, {130, 44}, {16, 0}, 30, palette::kText,
                                   ui::TextAnchor::MiddleCenter);
    build.refs.timeUpText = &Number(timerBar, "TimeUpText", "", kCentre, {130, 44}, {16, 0}, 24, palette::kDanger,
                                    ui::TextAnchor::MiddleCenter);
    build.refs.timeToCompleteLevels = build.data.timeToCompleteLevels;
    ui.Timerbar = &timerBar;

    Object& enemyBar = hudui::Plate(canvas, "enemybar", kTopLeft, {200, 52}, {kMargin, -kMargin});
    ui.enemybar = &enemyBar;
    IconImage(enemyBar, "Icon", Icon::Skull, {0.0f, 0.5f}, {28, 28}, {14, 0}, palette::kAccent);
    // The count is right-aligned and the total left-aligned with its own slash, so the two texts
    // read as one figure: they start as 0 and /0, seen as 0/0.
    ui.Kill = &Number(enemyBar, "Kill", "0", {0.0f, 0.5f}, {64, 44}, {52, 0}, 30, palette::kText,
                      ui::TextAnchor::MiddleRight);
    ui.TotalKill = &Number(enemyBar, "TotalKill", "/0", {0.0f, 0.5f}, {76, 44}, {118, 0}, 24, palette::kMuted,
                           ui::TextAnchor::MiddleLeft);

    // Placed under the kill counter: that plate starts 16 down and is 52 high, so it ends at 68,
    // and this one starts at 76, leaving a gap of 8.
    Object& health = hudui::Plate(canvas, "HealthBar", kTopLeft, {200, 30}, {kMargin, -kMargin - 60});
    ui.HealthBar = &health;
    IconImage(health, "Icon", Icon::Heart, {0.0f, 0.5f}, {18, 18}, {12, 0}, palette::kDanger);
    auto& gauge = health.AddComponent<HealthGauge>();
    gauge.fill = &hudui::Gauge(health, "Track", {0.0f, 0.5f}, {150, 10}, {38, 0}, palette::kGood);
    // Without a player the gauge is still built, with a null avatar.
    gauge.avatar = build.player ? build.player->GetComponentInChildren<PlayerAvatar>(true) : nullptr;

    // The map's frame only: the minimap camera draws inside it, under the UI.
    Object& map = uibuild::Panel(canvas, "Map", kTopRight, {156, 146}, {-kMargin, -84});
    ui.Map = &map;
    Outline(map, "Frame", {palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.85f}, 2.0f);
    Box(map, "TopLine", {0.5f, 1.0f}, {156, 4}, {0, 0}, palette::kAccent);
    Object& you = Box(map, "MapPlayer", kCentre, {16, 16}, {0, 0}, palette::kGood);
    // The icon points right; the quarter turn about z stands it upright in the middle of the map.
    you.GetComponent<ui::Image>()->sprite = IconSprite(Icon::ArrowRight);
    you.transform().SetLocalEulerAngles({0, 0, 90});
    ui.MapPlayer = &you;
    // Comes after the frame is made, since the view takes the frame's RectTransform.
    BuildMinimap(build, map);

    // Shares the top-right corner with the map: 16 down plus 56 high ends at 72, and the map
    // starts at 84.
    Object& pause = uibuild::Button(canvas, "Pause", "II", kTopRight, {56, 56}, {-kMargin, -kMargin});
    StyleAction(pause, Weight::Secondary);
    // The label is made fully transparent instead of being removed, and the icon takes its place.
    // The lookup is not checked, so the button must have a child named "Label" with a text on it.
    pause.FindChild("Label")->GetComponent<ui::Text>()->color = {0, 0, 0, 0};
    IconImage(pause, "Icon", Icon::Pause, kCentre, {30, 30}, {0, 0}, palette::kText);
    // The handler is given as a string, which the compiler cannot check against UiManager; a
    // rename there must be repeated here.
    uibuild::Bind(pause, ui, "PauseButton");
    ui.Pause = &pause;

    // Stacked over the weapon card: the card starts 78 up and is 64 high, so it ends at 142, and
    // this button starts at 154.
    Object& zoom = Action(canvas, "ZoomBtn", "ZOOM", kBottomRight, {100, 52}, {-kMargin, 154}, Weight::Secondary, 17);
    ui.ZoomBtn = &zoom;

    Object& weaponCard = hudui::Plate(canvas, "WeaponImage", kBottomRight, {160, 64}, {-kMargin, 78});
    // The picture is a child of its own, smaller than the card, so that changing the weapon's
    // image leaves the plate around it alone.
    Object& picture = uibuild::Panel(weaponCard, "Picture", kCentre, {136, 52}, {0, -2});
    build.refs.weaponImage = &picture.AddComponent<ui::Image>();
    build.refs.weaponImage->color = {0.92f, 0.90f, 0.82f, 1.0f};
    build.refs.weaponImage->preserveAspect = true;
    // Keeps the picture from catching clicks; the guns button made in BuildControls covers this
    // same rectangle.
    build.refs.weaponImage->raycastTarget = false;
}

// A control with an icon and a brass disc in its top-right corner for its count (a label over it).
Object& CountButton(Object& parent, const std::string& name, const std::string& label, Icon icon, glm::vec2 position) {
    // The caller puts its count over the disc: the badge is 26 wide at {8, 8} from the top-right
    // corner, and the callers' numbers use the same size, anchor and offset. The label text is
    // passed to the button but made transparent under the icon.
    Object& o = uibuild::Button(parent, name, label, kBottomLeft, {64, 58}, position);
    StyleAction(o, Weight::Secondary);
    o.FindChild("Label")->GetComponent<ui::Text>()->color = {0, 0, 0, 0};
    IconImage(o, "Icon", icon, kCentre, {34, 34}, {0, -2}, palette::kText);
    hudui::Badge(o, "Badge", {1.0f, 1.0f}, {8, 8}, 26);
    return o;
}

// The on-screen controls; hidden while a panel is open. The move pad and fire keep their objects but
// are not drawn, and the guns button is the weapon card itself (a click on the weapon's picture
// opens the selection). The medical kit and grenade buttons make room for the touch stick.
void BuildControls(MissionBuild& build, UiManager& ui, Object& canvas) {
    const bool touch = hudui::TouchControlsShown();
    // One parent for all the controls, so switching this single object shows or hides them
    // together.
    Object& controls = uibuild::Panel(canvas, "PlayerControl");
    ui.PlayerControl = &controls;
    build.refs.controls = &controls;
    Object& fire = uibuild::Button(controls, "Fire", "FIRE", kBottomRight, {116, 116}, {-196, 24});
    StyleAction(fire, Weight::Primary);
    IconImage(fire, "Icon", Icon::Crosshair, kCentre, {44, 44}, {0, 14}, palette::kDarkText);
    // Moves the word down to -30 to clear the icon, which sits 14 above the middle.
    fire.FindChild("Label")->transform().SetLocalPosition({0, -30, 0});
    Object& move = Box(controls, "Move", kBottomLeft, {200, 200}, {24, 24}, {1, 1, 1, 0.10f});
    Outline(move, "Ring", {palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.6f}, 2.0f);
    Box(move, "Knob", kCentre, {64, 64}, {0, 0}, {1, 1, 1, 0.25f});
    move.GetComponent<ui::Image>()->raycastTarget = true;
    // Anchor, size and offset repeat those of the weapon card in BuildCounters. If the card moves,
    // this must move with it, or clicks on the picture miss the button.
    Object& weaponButton = uibuild::Button(controls, "WeaponButton", "GUNS", kBottomRight, {160, 64}, {-kMargin, 78});
    // Zero alpha lets the weapon card show through the button.
    weaponButton.GetComponent<ui::Image>()->color = {1, 1, 1, 0.0f};
    if (auto* label = weaponButton.FindChild("Label")) {
        auto* rect = label->GetComponent<ui::RectTransform>();
        // Shrinks the label to a small tag in the card's top-left corner, 8 in and 2 down, so it
        // does not cover the weapon.
        rect->Place({0.0f, 1.0f}, {60, 18}, {8, -2});
        auto* text = label->GetComponent<ui::Text>();
        text->fontSize = 12;
        text->fontStyle = ui::FontStyle::Bold;
        text->alignment = ui::TextAnchor::MiddleLeft;
        text->color = palette::kAccent;
    }
    uibuild::Bind(weaponButton, ui, "SelctionPanel");
    // The platform's touch layer draws the stick and the fire button itself (over the UI), so these
    // two are never drawn: they stay for the scripts and the panels that switch them.
    hudui::HideDrawing(fire);
    hudui::HideDrawing(move);
    // With touch the kit starts right of the move pad: the pad begins at 24 and is 200 wide, so it
    // ends at 224, and 244 leaves 20. Without touch it goes to the margin. The grenade button
    // follows 76 further on, 64 for the kit's width and 12 of gap, so at 320 or 92.
    const float kitX = touch ? 244.0f : kMargin;
    Object& medKit = CountButton(controls, "MedKitButton", "+", Icon::MedCross, {kitX, 24});
    uibuild::Bind(medKit, ui, "ResetHealth");
    ui.ReseThealth = &Number(medKit, "ReseThealth", "0", {1.0f, 1.0f}, {26, 26}, {8, 8}, 15,
                             palette::kDarkText, ui::TextAnchor::MiddleCenter);
    Object& bombButton = CountButton(controls, "BombButton", "G", Icon::Grenade, {kitX + 76, 24});
    ui.BombText = &Number(bombButton, "BombText", "0", {1.0f, 1.0f}, {26, 26}, {8, 8}, 15,
                          palette::kDarkText, ui::TextAnchor::MiddleCenter);
    // Holds only fire, move and guns; the medical kit and grenade buttons are not part of this
    // group.
    ui.arracontrols = {&fire, &move, &weaponButton};
    // The order gives each gun its index in EnemyGun. It is the same order as the numbers 3, 4 and
    // 5 that WeaponNumber in LayoutBuilder.cpp gives these names.
    const char* guns[] = {"M4", "MP5", "AK47"};
    // The row grows leftwards from the right edge: x is -16, -112 and -208. The step of 96 is the
    // button's width of 88 plus a gap of 8.
    for (int i = 0; i < 3; ++i)
        ui.EnemyGun.push_back(&Action(controls, std::string(guns[i]) + "Button", guns[i], kBottomRight, {88, 46},
                                      {-kMargin - 96.0f * float(i), 356}, Weight::Primary, 18));
    // The buttons belong to guns picked up during play, so they start hidden.
    for (const auto& gun : ui.EnemyGun) gun->SetActive(false);
}

// A banner over the view: a plate with one bold line.
Object& Banner(Object& canvas, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 size,
               glm::vec2 position, glm::vec4 colour, int fontSize, bool plate) {
    // Without a plate the background panel has zero alpha, so only the text is seen.
    Object& o = plate ? hudui::Plate(canvas, name, anchor, size, position, false)
                      : uibuild::Panel(canvas, name, anchor, size, position, {0, 0, 0, 0}, false);
    Caption(o, "Label", text, kCentre, size, {0, 0}, fontSize, ui::TextAnchor::MiddleCenter, colour, true);
    return o;
}

// Head-shot, hit and score texts, and the tracker's reinforcement and objective banners.
void BuildMessages(MissionBuild& build, UiManager& ui, Object& canvas) {
    // The three shot texts are spread by anchor, at 0.7, 0.6 and 0.55 of the canvas height, so a
    // head-shot, a hit and a score can show together.
    ui.headshottext = &Banner(canvas, "headshottext", "HEADSHOT", {0.5f, 0.7f}, {260, 54}, {0, 0}, palette::kDanger,
                              30, true);
    ui.hitText = &Banner(canvas, "hitText", "HIT", {0.5f, 0.6f}, {200, 40}, {0, 0}, palette::kText, 24, false);
    ui.ScoreText = &Banner(canvas, "ScoreText", "+100", {0.5f, 0.55f}, {200, 40}, {0, 0}, palette::kAccent, 24, false);
    // Dereferenced without a check, so BuildLevels must have set build.objectives before the HUD
    // is built.
    ObjectiveHandler& tracker = *build.objectives;
    tracker.CourageImage = &Banner(canvas, "CourageImage", "Enemy reinforcements are coming!", {0.5f, 0.8f},
                                   {520, 56}, {0, 0}, palette::kAccent, 24, true);
    // Same anchor as the reinforcement banner but 70 lower; with a height of 56 that leaves 14
    // between them when both are shown.
    Object& toFade = Banner(canvas, "toFade", "Objective complete", {0.5f, 0.8f}, {520, 56}, {0, -70}, palette::kGood,
                            24, true);
    toFade.AddComponent<ObjectiveBanner>();
    tracker.toFade = &toFade;
}

// Briefing (below the panels): the parent panel holds the briefing panel with its OK button, and the
// typed text beside it, not inside it: OK closes the briefing panel while the text's typing and
// closing routines run on, undrawn.
void BuildBriefing(MissionBuild& build, UiManager& ui, Object& canvas) {
    MissionRefs& refs = build.refs;
    Object& parentTutorial = uibuild::Panel(canvas, "parenttutorial");
    Object& tutorialPanel = hudui::Plate(parentTutorial, "tutorialpenel", {0.5f, 0.3f}, {860, 210}, {0, 0});
    tutorialPanel.GetComponent<ui::Image>()->color = palette::kPanel;
    IconImage(tutorialPanel, "Icon", Icon::Star, {0.0f, 1.0f}, {20, 20}, {22, -16}, palette::kAccent);
    Caption(tutorialPanel, "Header", "BRIEFING", {0.0f, 1.0f}, {300, 24}, {48, -14}, 16, ui::TextAnchor::MiddleLeft,
            palette::kAccent, true);
    // Shares the panel's anchor and is smaller than it, 800 by 110 against 860 by 210, so the text
    // appears inside the panel although it is its sibling.
    refs.tutorialText = &uibuild::Panel(parentTutorial, "TutorialText", {0.5f, 0.3f}, {800, 110}, {0, 14});
    auto& briefingText = refs.tutorialText->AddComponent<ui::Text>();
    briefingText.fontSize = 22;
    briefingText.color = palette::kText;
    briefingText.alignment = ui::TextAnchor::UpperLeft;
    briefingText.raycastTarget = false;
    // Ties the text to the panel: as siblings, switching the panel off does not by itself switch
    // off the text.
    auto& caption = refs.tutorialText->AddComponent<PanelCaption>();
    caption.panel = &tutorialPanel;
    caption.text = &briefingText;
    refs.okButton = &Action(tutorialPanel, "OkButton", "OK", {1.0f, 0.0f}, {150, 48}, {-24, 18}, Weight::Primary, 20);
    // The button starts hidden; refs.okButton is kept so that it can be shown later.
    refs.okButton->SetActive(false);
    refs.tutorialPanel = &tutorialPanel;
    refs.parentTutorial = &parentTutorial;
    ui.TutorialText = refs.tutorialText;
    ui.parenttutorial = &parentTutorial;
}

} // namespace

// Canvas and UiManager are stored in the build before the four builders run, because these fill in
// the manager's fields as they go. The player and grenade are taken from the build as they are at
// this moment, so they must be set earlier. Counters come before controls, so the weapon card
// exists when its button is laid over it.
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

// Either root may be absent and is then skipped. The player's HUD is looked up by path because it
// is a separate root from the canvas.
void StyleHud(MissionBuild& build) {
    if (build.canvas) hudui::RestyleFlatWidgets(*build.canvas);
    if (platform::Object* playerHud = build.scene.FindPath("PlayerHud")) hudui::RestyleFlatWidgets(*playerHud);
}
