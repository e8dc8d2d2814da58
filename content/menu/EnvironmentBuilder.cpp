/*
 * Fills the environment panel under the shop screen and hands MMainMenu pointers to the frames,
 * outlines and notices. It runs after BuildMenuController, BuildHome and BuildArmory, because it
 * uses the menu, shopScreen, hold and turntable they leave in MenuBuild. The saved environment
 * keys are read here, not written, and decide which card starts out framed. Clicks go to methods
 * given by name, and the panel, its ARMORY button and NEXT are stored back in MenuBuild.
 */
#include "content/menu/EnvironmentBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/EnvironmentMarks.h"
#include "game/frontend/GunTurntable.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/ScalePulse.h"
#include "game/saved/SavedKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"

#include <array>
#include <string_view>

using namespace menubuild;
using platform::Prefs;

namespace {

// One open environment. op is the name of the MMainMenu method a click calls, so the compiler does
// not notice a renamed method; key is the saved integer that holds 1 for a chosen environment.
struct EnvCard {
    const char* name;
    const char* label;
    const char* op;
    menuui::Scenery scenery;
    std::string_view key;
};

} // namespace

void BuildEnvironmentPicker(MenuBuild& build) {
    MMainMenu& menu = *build.menu;
    Object& shopScreen = *build.shopScreen;
    Object& hold = *build.hold;
    GunTurntable& turntable = *build.turntable;
    Object& env = uibuild::Panel(shopScreen, "EnvHold");
    menu.EnvHold = &env;
    ScreenHeader(env, "ENVIRONMENT", "WHERE DO YOU DEPLOY?");
    // Row order matters: row 0 is the fallback choice and becomes desertenv, and after the loop
    // the frames are handed to the four Borderimg pointers by index.
    const EnvCard envCards[] = {
        {"DesertButton", "DESERT", "DesertEnv", menuui::Scenery::Desert, SavedKeys::Desert},
        {"CityButton", "CITY", "CityEnv", menuui::Scenery::City, SavedKeys::City},
        {"ArabicButton", "ARABIC TOWN", "ArabicEnv", menuui::Scenery::Arabic, SavedKeys::Arabic},
        {"ShipButton", "SHIP", "ShipmentEnv", menuui::Scenery::Ship, SavedKeys::Ship},
    };
    // Worked out before the loop so that the fallback to row 0 applies only when none of the four
    // keys is 1. With nothing saved DESERT shows CHOSEN; with only City at 1, CITY does. The
    // fallback is drawn but not saved.
    const bool anyChosen = Prefs::GetInt(SavedKeys::Desert) == 1 || Prefs::GetInt(SavedKeys::City) == 1 ||
                           Prefs::GetInt(SavedKeys::Arabic) == 1 || Prefs::GetInt(SavedKeys::Ship) == 1;
    std::array<Object*, 4> envFrames{};
    auto& envMarks = env.AddComponent<EnvironmentMarks>();
    for (int i = 0; i < 4; ++i) {
        const EnvCard& c = envCards[i];
        // Centres at -426, -142, 142 and 426 keep the row centred, with 16 between cards 268 wide.
        Object& card = uibuild::Button(env, c.name, "", {0.5f, 0.5f}, {268, 200}, {-426.0f + 284.0f * float(i), 70});
        card.GetComponent<ui::Image>()->sprite = menuui::ScenerySprite(c.scenery);
        card.GetComponent<ui::Image>()->color = {1, 1, 1, 1};
        Object& band = menuui::Box(card, "Band", {0.5f, 0.0f}, {268, 44}, {0, 0}, {0, 0, 0, 0.7f});
        menuui::Caption(band, "Name", c.label, {0.5f, 0.5f}, {260, 40}, {0, 0}, 22, ui::TextAnchor::MiddleCenter,
                        pal::kText, true);
        const bool chosen = Prefs::GetInt(c.key) == 1 || (!anyChosen && i == 0);
        // Frame and mark are built for each card and merely start hidden on those not chosen, so
        // the pointers stored below are set for all four.
        Object& frame = menuui::Outline(card, "Frame", pal::kAccent, 5, chosen);
        Object& mark = menuui::Box(card, "Chosen", {0.0f, 1.0f}, {112, 30}, {10, -10}, pal::kAccent, chosen);
        menuui::Caption(mark, "Text", "CHOSEN", {0.5f, 0.5f}, {104, 28}, {0, 0}, 15, ui::TextAnchor::MiddleCenter,
                        pal::kDarkText, true);
        envMarks.marks.push_back(&mark);
        envFrames[static_cast<std::size_t>(i)] = &frame;
        OnClick(card, menu, c.op);
        OnClick(card, menu, "ForwardClick");
        if (i == 0) {
            menu.desertenv = &card;
            card.AddComponent<ScalePulse>();
        }
    }
    menu.BorderimgDesert = envFrames[0];
    menu.BorderimgCity = envFrames[1];
    menu.BorderimgArabic = envFrames[2];
    menu.BorderimgShipment = envFrames[3];
    const struct {
        const char* name;
        const char* label;
        menuui::Scenery scenery;
        const char* op;
    } lockedCards[] = {
        {"LockedButton1", "MOUNTAIN PASS", menuui::Scenery::Mountain, "LockedBtnPress1"},
        {"LockedButton2", "JUNGLE", menuui::Scenery::Jungle, "LockedBtnPress2"},
        {"LockedButton3", "ARCTIC", menuui::Scenery::Arctic, "LockedBtnPress3"},
    };
    std::array<Object*, 3> lockedHighlights{};
    for (int i = 0; i < 3; ++i) {
        Object& card = uibuild::Button(env, lockedCards[i].name, "", {0.5f, 0.5f}, {268, 130},
                                       {-284.0f + 284.0f * float(i), -128});
        card.GetComponent<ui::Image>()->sprite = menuui::ScenerySprite(lockedCards[i].scenery);
        // Tints the picture down to 45 percent, where the open cards use plain white.
        card.GetComponent<ui::Image>()->color = {0.45f, 0.45f, 0.45f, 1};
        menuui::IconImage(card, "Lock", menuui::Icon::Lock, {0.5f, 0.5f}, {44, 44}, {0, 12}, pal::kText);
        Object& band = menuui::Box(card, "Band", {0.5f, 0.0f}, {268, 36}, {0, 0}, {0, 0, 0, 0.7f});
        menuui::Caption(band, "Name", lockedCards[i].label, {0.5f, 0.5f}, {260, 32}, {0, 0}, 18,
                        ui::TextAnchor::MiddleCenter, pal::kMuted, true);
        // The outline starts hidden. LockedBtn1 to LockedBtn3 receive these outlines, not the
        // cards themselves.
        lockedHighlights[static_cast<std::size_t>(i)] = &menuui::Outline(card, "Highlight", pal::kDanger, 4, false);
        OnClick(card, menu, lockedCards[i].op);
        OnClick(card, menu, "BackClick");
    }
    menu.LockedBtn1 = lockedHighlights[0];
    menu.LockedBtn2 = lockedHighlights[1];
    menu.LockedBtn3 = lockedHighlights[2];
    // Both notices take the same rectangle and start hidden; with both shown, one would cover the
    // other.
    Object& notice =
        menuui::Box(env, "LockedBTnpanel", {0.5f, 0.0f}, {640, 44}, {0, 112}, {0.45f, 0.1f, 0.08f, 0.92f}, false);
    menuui::Caption(notice, "Text", "LOCKED: CLEAR MORE MISSIONS TO OPEN THIS AREA", {0.5f, 0.5f}, {620, 40}, {0, 0},
                    17, ui::TextAnchor::MiddleCenter, pal::kText, true);
    Object& notice1 =
        menuui::Box(env, "LockedBTnpanel1", {0.5f, 0.0f}, {640, 44}, {0, 112}, {0.45f, 0.1f, 0.08f, 0.92f}, false);
    menuui::Caption(notice1, "Text", "ARCTIC OPERATIONS ARE NOT CLEARED FOR DEPLOYMENT YET", {0.5f, 0.5f}, {620, 40},
                    {0, 0}, 17, ui::TextAnchor::MiddleCenter, pal::kText, true);
    menu.LockedBTnpanel = &notice;
    menu.LockedBTnpanel1 = &notice1;
    Object& envBack =
        menuui::Action(env, "BackButton", "ARMORY", {0.0f, 0.0f}, {200, 56}, {24, 30}, Weight::Secondary, 20);
    menuui::IconImage(envBack, "Icon", menuui::Icon::ArrowLeft, {0.0f, 0.5f}, {20, 20}, {14, 0}, pal::kAccent);
    // No click handler is attached to NEXT here; the button is passed on through menu.NextBtn and
    // build.envNext.
    Object& envNext = menuui::Action(env, "NextBtn", "NEXT", {1.0f, 0.0f}, {220, 56}, {-24, 30}, Weight::Primary, 24);
    menuui::IconImage(envNext, "Icon", menuui::Icon::ArrowRight, {1.0f, 0.5f}, {22, 22}, {-14, 0}, pal::kDarkText);
    menu.NextBtn = &envNext;

    OnClick(envBack, menu, "GunShop");
    OnClick(envBack, menu, "BackClick");
    // Showing hold and calling ShowActiveGun is the same pair PLAY gets in BuildArmory, so a
    // change to how the armory opens belongs in both places.
    OnClickShow(envBack, hold, true);
    OnClick(envBack, turntable, "ShowActiveGun");
    env.SetActive(false);
    build.env = &env;
    build.envBack = &envBack;
    build.envNext = &envNext;
}
