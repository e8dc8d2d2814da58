#pragma once
// What the builders of the "MainMenu" scene share while it is built: the scene, the saved values
// the screens show, and the objects earlier builders made that later ones hook up to. The scene
// builder (content/scenes/MainMenuScene.cpp) calls them in a fixed order, which is the order the
// objects are created in (root order, and the order components run in):
//
//   BindMenuKeys           content/menu/NavigationBuilder.h    menu keys and pad buttons, once a process
//   BuildBackdrop          content/menu/BackdropBuilder.h      lit hangar, soldier, gun, cameras
//   BuildMenuController    content/menu/HomeBuilder.h          "MMainMenu", "Loader", "Canvas"
//   BuildHome              content/menu/HomeBuilder.h          "MainmenuPanel"
//   BuildArmory            content/menu/ArmoryBuilder.h        "Gunselection/gunholdpanel", the turntable
//   BuildEnvironmentPicker content/menu/EnvironmentBuilder.h   "Gunselection/EnvHold"
//   BuildLevelSelection    content/menu/LevelSelectBuilder.h   "Gunselection/LevelPanel"
//   BuildLoadingScreen     content/menu/LoadingBuilder.h       "LoadingPanel"
//   BuildShopBar           content/menu/ShopBarBuilder.h       the shop's top bar and its two dialogs
//   BuildSettings          content/menu/SettingsBuilder.h      "SettingPen", "ResetAuthPanel"
//   BuildExitDialog        content/menu/MenuDialogBuilder.h    "ExitPanel"
//   BuildRankBoard         content/menu/RankBoardBuilder.h     "RankPanel"
//   BuildProfileDialog     content/menu/MenuDialogBuilder.h    "userprofilepanel"
//   BuildMenuNavigation    content/menu/NavigationBuilder.h    focus frame, keyboard and pad
//
// Each builder wires the buttons of its screen; a button that leads into a screen built later is
// wired by that screen's builder. Every pointer is null until its builder ran.
#include "content/ui/MenuWidgets.h"
#include "platform/render/Color.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Value.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace platform {
class AnimationController;
class Scene;
namespace ui {
class RectTransform;
class Text;
} // namespace ui
} // namespace platform
class GunSelection;
class GunTurntable;
class LevelSelection;
class MMainMenu;
class prefsenabled;

struct MenuBuild {
    explicit MenuBuild(platform::Scene& scene) : scene(scene) {}

    platform::Scene& scene;
    std::string savedName; // the call sign as the menu shows it
    int funds = 0;         // "TotalEarning" when the menu was built

    // BuildMenuController
    platform::Object* menuObject = nullptr;
    MMainMenu* menu = nullptr;
    platform::AnimationController* anim = nullptr; // the menu's, for the panels it animates
    platform::Object* canvas = nullptr;
    // BuildHome
    platform::Object* home = nullptr;
    platform::Object* intel = nullptr;              // the intel carousel "mapbutton"
    platform::Object* playButton = nullptr;         // PLAY, into the armory
    std::array<platform::Object*, 4> homeButtons{}; // ranking, call sign, settings, exit
    // BuildArmory
    platform::Object* shopScreen = nullptr; // "Gunselection": armory, picker, levels
    GunSelection* shop = nullptr;
    prefsenabled* counter = nullptr;  // the armory notice of every third visit
    platform::Object* hold = nullptr; // "gunholdpanel"
    GunTurntable* turntable = nullptr;
    // BuildEnvironmentPicker
    platform::Object* env = nullptr;
    platform::Object* envBack = nullptr;
    platform::Object* envNext = nullptr;
    // BuildLevelSelection
    platform::Object* levels = nullptr;
    LevelSelection* selection = nullptr;
    platform::Object* levelBack = nullptr;
    platform::Object* start = nullptr; // START MISSION
    // BuildShopBar
    platform::Object* homeButton = nullptr; // the shop's HOME
    platform::Object* cashClose = nullptr;
    platform::Object* continueButton = nullptr;
    // BuildSettings, BuildExitDialog, BuildRankBoard, BuildProfileDialog
    platform::Object* settingsBack = nullptr;
    platform::Object* resetNo = nullptr;
    platform::Object* exitNo = nullptr;
    platform::Object* rankClose = nullptr;
    platform::Object* profileOk = nullptr;
};

// Shared helpers of the menu's builders, and the names they all use.
namespace menubuild {

using menuui::Weight;
using platform::Object;
namespace ui = platform::ui;
namespace pal = menuui::palette;

// Culling layer of the shop's gun models: only the shop's camera draws it.
inline constexpr int kGunLayer = 8;

// A primitive child of `parent` placed in its space.
platform::Object& Part(platform::Scene& s, platform::Object& parent, platform::PrimitiveType type, const char* name,
                       glm::vec3 pos, glm::vec3 scale, platform::Color c, glm::vec3 euler = glm::vec3(0),
                       int layer = 0);

// Adds a click binding to the described operation `op` of `target`.
void OnClick(platform::Object& button, platform::Component& target, const std::string& op,
             platform::ValueList args = {});
// Adds a click binding that shows or hides `target`.
void OnClickShow(platform::Object& button, platform::Object& target, bool shown);
platform::ui::RectTransform& RectOf(platform::Object& o);
// Stretches `o` across its parent's width, `height` tall, `fromTop` below its top edge.
void StretchX(platform::Object& o, float height, float fromTop, float inset = 0);
// A veiled, titled card "name/Card", inactive; the dialog's content goes on CardOf.
platform::Object& Dialog(platform::Object& parent, const std::string& name, glm::vec2 size, const std::string& title);
platform::Object& CardOf(platform::Object& dialog);
std::string Money(int value);
// The header of a front-end screen: title and subtitle over an accent line.
void ScreenHeader(platform::Object& screen, const std::string& title, const std::string& subtitle);
// A coin and an amount that follows the saved currency; `label` is set to the amount's text.
void CoinChip(platform::Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
              platform::Ref<platform::ui::Text>& label, const std::string& text);

} // namespace menubuild
