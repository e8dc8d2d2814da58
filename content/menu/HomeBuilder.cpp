/*
 * Creates the menu's controller object and canvas, then the home screen on that canvas.
 * BuildMenuController comes first: it stores the menu, the canvas, the saved name and the funds in
 * MenuBuild, and BuildHome reads them from there. BuildHome in turn leaves the PLAY button for
 * BuildArmory, which attaches its clicks. Buttons reach MMainMenu through method names given as
 * text, and the panels are handed to it as pointers.
 */
#include "content/menu/HomeBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/AnimatedPanel.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/PlayerName.h"
#include "game/saved/SavedKeys.h"
#include "kit/LevelLoader.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using namespace menubuild;
using platform::Prefs;

// Needs only build.scene. The audio source, the animation controller and MMainMenu sit on one
// object, so the menu's pointers to the first two share its lifetime.
void BuildMenuController(MenuBuild& build) {
    platform::Scene& scene = build.scene;
    // --- the menu controller, its sounds and its animation controller ---
    Object& menuObject = scene.CreateObject("MMainMenu");
    auto& audio = menuObject.AddComponent<platform::AudioSource>();
    audio.playOnAwake = false;
    auto& anim = menuObject.AddComponent<platform::AnimationController>();
    // Animations keep running even when the time scale is 0.
    anim.ignoreTimeScale = true;
    anim.ikPass = false;
    AnimatedPanel::AddResetStates(anim);
    // Creation steps run when the built scene comes alive, so every reference below is set by then.
    MMainMenu& menu = menuObject.AddComponent<MMainMenu>();
    menu.anim = &anim;
    menu.audioSource = &audio;
    menu.nextButtonAudioClip = platform::SoundBank::Find("UiClick");
    menu.backButtonAudioClip = platform::SoundBank::Find("TypingClick");
    menu.missionNames = {std::string(SavedKeys::DefaultMissionName)};
    scene.CreateObject("Loader").AddComponent<LevelLoader>();

    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    canvas.GetComponent<platform::ui::Canvas>()->scaleMode = platform::ui::CanvasScaleMode::Expand;
    // Left-side shade so the menu reads over the lit backdrop.
    {
        // Created first on the canvas, so the panels added later draw over it. The size given here
        // is overwritten just below.
        Object& shade = uibuild::Panel(canvas, "Shade", {0.0f, 0.5f}, {760, 100}, {0, 0});
        auto& r = RectOf(shade);
        // Anchored to the whole left edge: with the Y anchors at 0 and 1, a sizeDelta of 0 means
        // the full canvas height, while X has a single anchor and keeps a fixed width of 760.
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 1};
        r.pivot = {0, 0.5f};
        r.sizeDelta = {760, 0};
        auto& img = shade.AddComponent<ui::Image>();
        img.sprite = menuui::ShadeSprite(true);
        img.color = {0, 0, 0, 0.85f};
        img.raycastTarget = false;
    }
    build.savedName = frontend::DisplayName(Prefs::GetString(SavedKeys::nameIs));
    // Read once for the whole build: the home screen's chip and the armory's balance both print
    // this number.
    build.funds = Prefs::GetInt(SavedKeys::TotalEarning);
    build.menuObject = &menuObject;
    build.menu = &menu;
    build.anim = &anim;
    build.canvas = &canvas;
}

// Lays out the title, the button column, the chips and the intel pages, and wires the clicks at
// the end, once the objects exist. Requires the menu, canvas, savedName and funds set by
// BuildMenuController.
void BuildHome(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& canvas = *build.canvas;
    Object& home = uibuild::Panel(canvas, "MainmenuPanel");
    menu.MainmenuPanel = &home;
    menuui::Caption(home, "Title", "BLACKLINE", {0.0f, 1.0f}, {560, 80}, {64, -48}, 64, ui::TextAnchor::MiddleLeft,
                    pal::kText, true);
    menuui::Box(home, "TitleRule", {0.0f, 1.0f}, {120, 4}, {66, -132}, pal::kAccent);
    menuui::Caption(home, "Subtitle", "COVERT STRIKE OPERATIONS", {0.0f, 1.0f}, {560, 30}, {66, -140}, 18,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);

    Object& column = uibuild::Panel(home, "menuPanel", {0.0f, 0.5f}, {340, 360}, {64, -40});
    menu.menuPanel = &column;
    // PLAY gets no click here, since the panel it opens is created later by BuildArmory, which
    // finds the button as build.playButton.
    Object& play = menuui::Action(column, "PlayButton", "PLAY", {0.0f, 1.0f}, {340, 76}, {0, 0}, Weight::Primary, 34);
    menuui::IconImage(play, "Icon", menuui::Icon::Play, {1.0f, 0.5f}, {34, 34}, {-24, 0}, pal::kDarkText);
    struct HomeEntry {
        const char* name;
        const char* label;
        menuui::Icon icon;
    };
    // The order is relied on below: homeButtons[0] to [3] get the ranking, call sign, settings and
    // exit handlers by index.
    const HomeEntry entries[] = {{"RankButton", "RANKING", menuui::Icon::Trophy},
                                 {"ProfileButton", "CALL SIGN", menuui::Icon::Person},
                                 {"SettingsButton", "SETTINGS", menuui::Icon::Gear},
                                 {"ExitButton", "EXIT", menuui::Icon::Power}};
    std::array<Object*, 4> homeButtons{};
    for (int i = 0; i < 4; ++i) {
        // Buttons start 96 below the column's top, 20 under the 76 high PLAY, and follow every 64.
        // The last one ends at 96 + 192 + 54 = 342, inside the column's 360.
        Object& b = menuui::Action(column, entries[i].name, entries[i].label, {0.0f, 1.0f}, {300, 54},
                                   {0, -96.0f - 64.0f * float(i)}, Weight::Secondary, 21);
        RectOf(*b.FindChild("Label")).SetAnchoredPosition({24, 0});
        menuui::IconImage(b, "Icon", entries[i].icon, {0.0f, 0.5f}, {26, 26}, {20, 0}, pal::kAccent);
        homeButtons[static_cast<std::size_t>(i)] = &b;
    }
    // The top-right: the player's call sign and funds.
    Object& profileChip = menuui::Box(home, "ProfileChip", {1.0f, 1.0f}, {440, 46}, {-250, -28}, {0, 0, 0, 0.55f});
    menuui::IconImage(profileChip, "Icon", menuui::Icon::Person, {0.0f, 0.5f}, {28, 28}, {12, 0}, pal::kAccent);
    menuui::Caption(profileChip, "Caption", "CALL SIGN", {0.0f, 0.5f}, {90, 40}, {48, 0}, 13,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);
    ui::Text& header = menuui::Caption(profileChip, "headertext", build.savedName, {1.0f, 0.5f}, {300, 40}, {-14, 0},
                                       20, ui::TextAnchor::MiddleRight, pal::kText, true);
    // The call sign is the player's own text, so markup in it is shown as typed instead of being
    // read as formatting.
    header.richText = false;
    menu.headertext = &header;
    menubuild::CoinChip(home, "FundsChip", {1.0f, 1.0f}, {-24, -28}, menu.currency, Money(build.funds));
    // Bottom-right: more games and rate us.
    Object& more =
        menuui::Action(home, "MoreAppsButton", "MORE GAMES", {1.0f, 0.0f}, {178, 48}, {-216, 24}, Weight::Quiet, 17);
    Object& rate =
        menuui::Action(home, "RateUsButton", "RATE US", {1.0f, 0.0f}, {178, 48}, {-24, 24}, Weight::Quiet, 17);
    menuui::IconImage(rate, "Icon", menuui::Icon::Star, {0.0f, 0.5f}, {22, 22}, {14, 0}, pal::kAccent);
    // The intel carousel: one page at a time, arrows on both sides.
    Object& intel = menuui::Card(home, "mapbutton", {1.0f, 0.0f}, {370, 150}, {-24, 92}, pal::kPanel);
    menu.mapbutton = &intel;
    menuui::Caption(intel, "Heading", "FIELD INTEL", {0.0f, 1.0f}, {300, 30}, {18, -10}, 16, ui::TextAnchor::MiddleLeft,
                    pal::kAccent, true);
    const char* pages[][2] = {
        {"HEAD SHOTS PAY", "A close head shot earns 150 more than a body kill."},
        {"WATCH THE CAMERAS", "A camera that sees you for 3 seconds sounds the alarm and calls reinforcements."},
        {"SILENCE IS GOLDEN", "Gunfire carries: soldiers who hear it come looking."},
    };
    for (int i = 0; i < 3; ++i) {
        // The pages share one rectangle. At 284 wide in a 370 card they leave 43 on each side,
        // room for the arrows, which reach 40 in.
        Object& page = uibuild::Panel(intel, "Page" + std::to_string(i), {0.5f, 0.5f}, {284, 96}, {0, -14});
        menuui::Caption(page, "Title", pages[i][0], {0.5f, 1.0f}, {284, 28}, {0, 0}, 19, ui::TextAnchor::MiddleCenter,
                        pal::kText, true);
        ui::Text& body = menuui::Caption(page, "Body", pages[i][1], {0.5f, 0.0f}, {284, 64}, {0, 0}, 15,
                                         ui::TextAnchor::UpperCenter, pal::kMuted);
        body.wrap = true;
        // activeObjectIdx is static and outlives this menu, so it is clamped to a real page: 5
        // would show page 2, and -1 page 0. Just one page starts active, and nextpanel keeps them
        // in page order.
        page.SetActive(i == std::clamp(MMainMenu::activeObjectIdx, 0, 2));
        menu.nextpanel.push_back(&page);
    }
    Object& left = menuui::IconAction(intel, "LeftArrow", menuui::Icon::ArrowLeft, {0.0f, 0.5f}, {34, 60}, {6, -14});
    Object& right =
        menuui::IconAction(intel, "RightArrow", menuui::Icon::ArrowRight, {1.0f, 0.5f}, {34, 60}, {-6, -14});
    left.SetActive(false);
    menu.Left = &left;

    build.home = &home;
    build.intel = &intel;
    build.playButton = &play;
    build.homeButtons = homeButtons;

    // PreviousVehicle and NextVehicle are called on menu here; BuildArmory uses the same names on
    // the shop, so the target argument decides which of the two handles the click.
    OnClick(left, menu, "PreviousVehicle");
    OnClick(left, menu, "BackClick");
    OnClick(right, menu, "NextVehicle");
    OnClick(right, menu, "ForwardClick");
    OnClick(more, menu, "MoreApps");
    OnClick(rate, menu, "RateUs");
    OnClick(*homeButtons[0], menu, "rankbtn");
    OnClick(*homeButtons[0], menu, "ForwardClick");
    OnClick(*homeButtons[1], menu, "userprofilebtn");
    OnClick(*homeButtons[1], menu, "ForwardClick");
    OnClick(*homeButtons[2], menu, "EnableSettingPanel");
    OnClick(*homeButtons[3], menu, "EnableExitPanel");
}
