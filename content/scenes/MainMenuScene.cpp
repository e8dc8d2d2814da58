#include "content/scenes/MainMenuScene.h"

#include "content/scenes/AdPlacements.h"

#include "content/prefabs/SoldierPrefab.h"
#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/AnimatedPanel.h"
#include "game/frontend/Async_Loading.h"
#include "game/frontend/CurrencyLabel.h"
#include "game/frontend/EnvironmentMarks.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/GunTurntable.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/MenuNavigator.h"
#include "game/frontend/PanelPop.h"
#include "game/frontend/PlayerName.h"
#include "game/frontend/ScalePulse.h"
#include "game/frontend/SettingsPanel.h"
#include "game/frontend/ShopCatalogue.h"
#include "game/frontend/fill.h"
#include "game/frontend/fill1.h"
#include "game/frontend/prefsenabled.h"
#include "game/frontend/rankHandling.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "kit/LevelLoader.h"
#include "kit/weapons/WeaponModel.h"
#include "platform/ads/DesktopMediation.h"
#include "platform/ads/Mediation.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldBounds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Color;
using platform::Object;
using platform::Prefs;
using platform::PrimitiveType;
using platform::Scene;
using platform::Value;
namespace ui = platform::ui;
using menuui::Weight;
namespace pal = menuui::palette;

namespace scenes {

namespace {

constexpr int kGunLayer = 8;
// The height kept free above the bottom edge where a banner ad shows, with a little air.
constexpr float kBannerBand = platform::DesktopMediation::kBannerHeight + 10.0f;
constexpr glm::vec3 kGunStage{60.0f, 0.0f, 0.0f};
// End-to-end lengths of the shop's gun models on the turntable, in world units.
constexpr float kLongGunLength = 1.35f;
constexpr float kHandgunLength = 0.8f;
constexpr float kGunDepth = 0.45f; // most top-to-bottom size
// Height of the guns' centres above the stand, which holds the plate 0.3 below.
constexpr float kGunHeight = -0.08f;

// ---------------------------------------------------------------------------------------------
// The 3D backdrop: a dim hangar, a soldier and a gun under two hanging lamps.

std::shared_ptr<platform::Texture> ConcreteTexture() {
    static std::shared_ptr<platform::Texture> texture;
    if (texture) return texture;
    platform::Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const std::uint32_t h =
                (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
            const float n = float((h * 2654435761u) >> 24) / 255.0f;
            const bool seam = x % 64 == 0 || y % 64 == 0;
            const float v = seam ? 0.16f : 0.27f + 0.06f * n;
            img.SetPixel(x, y, Color(v, v * 1.02f, v * 0.98f));
        }
    texture = std::make_shared<platform::Texture>(img);
    return texture;
}

Object& Part(Scene& s, Object& parent, PrimitiveType type, const char* name, glm::vec3 pos, glm::vec3 scale, Color c,
             glm::vec3 euler = glm::vec3(0), int layer = 0) {
    Object& o = platform::CreatePrimitive(s, type, name, c, &parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    o.layer = layer;
    return o;
}

void Lamp(Scene& s, const char* name, glm::vec3 at) {
    Object& lamp = s.CreateObject(name);
    lamp.transform().SetPosition(at);
    Part(s, lamp, PrimitiveType::Cylinder, "Cord", {0, 1.0f, 0}, {0.02f, 1.0f, 0.02f}, Color(0.05f, 0.05f, 0.05f));
    Object& shade =
        Part(s, lamp, PrimitiveType::Cone, "Shade", {0, 0, 0}, {0.55f, 0.3f, 0.55f}, Color(0.12f, 0.13f, 0.12f));
    (void)shade;
    Object& bulb = Part(s, lamp, PrimitiveType::Sphere, "Bulb", {0, -0.02f, 0}, glm::vec3(0.16f), Color(1, 0.9f, 0.7f));
    auto& bulbMaterial = bulb.GetComponent<platform::MeshRenderer>()->material();
    bulbMaterial.emission = Color(1.0f, 0.85f, 0.55f);
    Object& beam = Part(s, lamp, PrimitiveType::Cone, "Beam", {0, -1.5f, 0}, {2.2f, 3.0f, 2.2f},
                        Color(1.0f, 0.85f, 0.55f, 0.035f));
    auto& beamMaterial = beam.GetComponent<platform::MeshRenderer>()->material();
    beamMaterial.transparent = true;
    beamMaterial.lit = false;
    beamMaterial.doubleSided = true;
}

void Backdrop(Scene& scene) {
    platform::RenderSettings& rs = platform::RenderSettings::Active();
    rs.fogMode = platform::FogMode::Linear;
    rs.fogColor = Color(0.035f, 0.04f, 0.04f);
    rs.fogStart = 6;
    rs.fogEnd = 22;
    rs.ambientSky = Color(0.20f, 0.22f, 0.24f);
    rs.ambientGround = Color(0.08f, 0.08f, 0.07f);
    rs.shadowDistance = 12;

    Object& sun = scene.CreateObject("Menu Light");
    sun.transform().LookAt(glm::normalize(glm::vec3(-0.35f, -1.0f, 0.55f)));
    auto& light = sun.AddComponent<platform::Light>();
    light.color = {1.0f, 0.88f, 0.70f, 1};
    light.intensity = 1.25f;

    Object& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({-0.1f, 1.45f, -1.9f});
    cam.transform().LookAt({0.75f, 1.05f, 3.0f});
    auto& camera = cam.AddComponent<platform::Camera>();
    camera.fieldOfView = 52;
    camera.clearFlags = platform::CameraClear::SolidColor;
    camera.backgroundColor = {0.03f, 0.035f, 0.035f, 1};
    camera.cullingMask = ~(1 << kGunLayer);
    cam.AddComponent<platform::AudioListener>();

    Object& floor = platform::CreatePrimitive(scene, PrimitiveType::Plane, "Floor", Color::White());
    floor.transform().SetLocalScale({3, 1, 3});
    auto& fm = floor.GetComponent<platform::MeshRenderer>()->material();
    fm.texture = ConcreteTexture();
    fm.textureScale = {10, 10};
    Object& wall = platform::CreatePrimitive(scene, PrimitiveType::Box, "BackWall", Color(0.16f, 0.17f, 0.16f));
    wall.transform().SetPosition({0, 3, 7.5f});
    wall.transform().SetLocalScale({20, 6, 0.4f});
    for (int i = 0; i < 6; ++i) {
        Object& rib = platform::CreatePrimitive(scene, PrimitiveType::Box, "WallRib", Color(0.11f, 0.12f, 0.11f));
        rib.transform().SetPosition({-7.5f + 3.0f * float(i), 3, 7.2f});
        rib.transform().SetLocalScale({0.3f, 6, 0.3f});
    }
    const struct {
        glm::vec3 pos, scale;
        float yaw;
        Color c;
    } crates[] = {
        {{-1.6f, 0.5f, 4.6f}, glm::vec3(1.0f), 12, Color(0.30f, 0.33f, 0.22f)},
        {{-2.7f, 0.5f, 5.4f}, glm::vec3(1.0f), -18, Color(0.27f, 0.30f, 0.20f)},
        {{-2.1f, 1.45f, 5.0f}, glm::vec3(0.9f), 30, Color(0.33f, 0.35f, 0.24f)},
        {{3.3f, 0.45f, 4.8f}, glm::vec3(0.9f), -8, Color(0.30f, 0.33f, 0.22f)},
        {{0.2f, 0.35f, 3.4f}, {1.3f, 0.7f, 0.7f}, 4, Color(0.22f, 0.24f, 0.17f)},
    };
    for (const auto& c : crates) {
        Object& o = platform::CreatePrimitive(scene, PrimitiveType::Box, "Crate", c.c);
        o.transform().SetPosition(c.pos);
        o.transform().SetLocalScale(c.scale);
        o.transform().SetEulerAngles({0, c.yaw, 0});
    }
    for (int i = 0; i < 2; ++i) {
        Object& barrel =
            platform::CreatePrimitive(scene, PrimitiveType::Cylinder, "Barrel", Color(0.22f, 0.26f, 0.18f));
        barrel.transform().SetPosition({2.6f + 0.7f * float(i), 0.45f, 5.8f - 0.2f * float(i)});
        barrel.transform().SetLocalScale({0.6f, 0.45f, 0.6f});
    }
    // A rifle laid on the crate in front.
    Object& gun = scene.CreateObject("DisplayGun");
    gun.transform().SetPosition({0.1f, 0.74f, 3.3f});
    gun.transform().SetEulerAngles({0, 100, 90});
    const Color black(0.07f, 0.07f, 0.07f);
    Part(scene, gun, PrimitiveType::Box, "Receiver", {0, 0, 0}, {0.08f, 0.1f, 0.5f}, black);
    Part(scene, gun, PrimitiveType::Cylinder, "Barrel", {0, 0.01f, 0.48f}, {0.035f, 0.24f, 0.035f}, black, {90, 0, 0});
    Part(scene, gun, PrimitiveType::Box, "Stock", {0, -0.02f, -0.38f}, {0.06f, 0.13f, 0.28f},
         Color(0.35f, 0.28f, 0.18f));
    Part(scene, gun, PrimitiveType::Box, "Magazine", {0, -0.13f, 0.1f}, {0.05f, 0.18f, 0.09f}, black, {14, 0, 0});
    // The articulated soldier of the missions, on our side, at ease under the lamps.
    Object& soldier = platform::Instantiate(*prefabs::Soldier(1).GetChild(0), {1.05f, 0.0f, 3.1f},
                                            glm::quat(glm::radians(glm::vec3(0.0f, 200.0f, 0.0f))));
    soldier.name = "Soldier";
    Lamp(scene, "LampLeft", {-0.2f, 3.4f, 4.3f});
    Lamp(scene, "LampRight", {1.9f, 3.6f, 4.5f});
}

// The box around every mesh below `root`, in `root`'s own space.
platform::WorldBounds LocalBounds(Object& root) {
    const glm::mat4 toRoot = root.transform().worldToLocalMatrix();
    bool any = false;
    platform::WorldBounds all;
    for (const platform::MeshFilter* filter : root.GetComponentsInChildren<platform::MeshFilter>(true)) {
        if (!filter->mesh) continue;
        const platform::WorldBounds b = platform::WorldBounds::Of(filter->mesh->BoundsMin(), filter->mesh->BoundsMax(),
                                                                  toRoot * filter->transform().localToWorldMatrix());
        all.min = any ? glm::min(all.min, b.min) : b.min;
        all.max = any ? glm::max(all.max, b.max) : b.max;
        any = true;
    }
    return all;
}

// Centres a gun model on the turntable's axis and scales it to `length` end to end: turning, its
// ends sweep a circle of that diameter, which the shop's view is framed to hold; `height` caps its
// top-to-bottom size.
void FitOnStand(Object& model, Object& built, float length, float height) {
    model.transform().SetLocalScale(glm::vec3(1.0f));
    const platform::WorldBounds bounds = LocalBounds(model);
    const glm::vec3 size = bounds.max - bounds.min;
    built.transform().SetLocalPosition(built.transform().localPosition() - bounds.Centre());
    model.transform().SetLocalPosition({0.0f, kGunHeight, 0.0f});
    const float longest = std::max(size.x, size.z);
    // A short gun with a deep magazine or grip is held to the height as well.
    if (longest > 0.0f && size.y > 0.0f)
        model.transform().SetLocalScale(glm::vec3(std::min(length / longest, height / size.y)));
}

void SetLayer(Object& o, int layer) {
    o.layer = layer;
    for (int i = 0; o.GetChild(i); ++i) SetLayer(*o.GetChild(i), layer);
}

// ---------------------------------------------------------------------------------------------
// UI helpers.

void OnClick(Object& button, platform::Component& target, const std::string& op, platform::ValueList args = {}) {
    uibuild::Bind(button, target, op, std::move(args));
}
void OnClickShow(Object& button, Object& target, bool shown) {
    if (auto* b = button.GetComponent<ui::Button>()) b->onClick.AddSetActiveBinding(target, shown);
}
ui::RectTransform& RectOf(Object& o) { return *o.GetComponent<ui::RectTransform>(); }
void StretchX(Object& o, float height, float fromTop, float inset = 0) {
    auto& r = RectOf(o);
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {-2 * inset, height};
    r.SetAnchoredPosition({0, -fromTop});
}
Object& Dialog(Object& parent, const std::string& name, glm::vec2 size, const std::string& title) {
    Object& veil = menuui::Veil(parent, name, true);
    Object& card = menuui::Card(veil, "Card", {0.5f, 0.5f}, size);
    card.AddComponent<PanelPop>();
    menuui::Caption(card, "Title", title, {0.5f, 1.0f}, {size.x - 60, 50}, {0, -18}, 28, ui::TextAnchor::MiddleCenter,
                    pal::kText, true);
    veil.SetActive(false);
    return veil;
}
Object& CardOf(Object& dialog) { return *dialog.FindChild("Card"); }

std::string Money(int value) { return std::to_string(value); }

// The header of a front-end screen: title on the left, a coin chip on the right.
void ScreenHeader(Object& screen, const std::string& title, const std::string& subtitle) {
    Object& bar = menuui::Box(screen, "Header", {0.5f, 1.0f}, {100, 84}, {0, 0}, {0.02f, 0.025f, 0.02f, 0.82f});
    StretchX(bar, 84, 0);
    menuui::Box(bar, "Line", {0.5f, 0.0f}, {100, 2}, {0, 0}, pal::kAccent);
    StretchX(*bar.FindChild("Line"), 2, 82);
    menuui::Caption(bar, "Title", title, {0.5f, 0.5f}, {600, 40}, {0, 10}, 30, ui::TextAnchor::MiddleCenter, pal::kText,
                    true);
    menuui::Caption(bar, "Subtitle", subtitle, {0.5f, 0.5f}, {600, 24}, {0, -20}, 15, ui::TextAnchor::MiddleCenter,
                    pal::kAccent, true);
}

void CoinChip(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
              platform::Ref<ui::Text>& label, const std::string& text) {
    Object& chip = menuui::Box(parent, name, anchor, {210, 46}, position, {0.0f, 0.0f, 0.0f, 0.55f});
    menuui::IconImage(chip, "Coin", menuui::Icon::Coin, {0.0f, 0.5f}, {30, 30}, {12, 0}, pal::kAccent);
    ui::Text& amount = menuui::Caption(chip, "Amount", text, {1.0f, 0.5f}, {150, 40}, {-14, 0}, 24,
                                       ui::TextAnchor::MiddleRight, pal::kText, true);
    label = &amount;
    // Follows every change of the saved currency, not only the menu's start.
    amount.object().AddComponent<CurrencyLabel>().label = &amount;
}

constexpr const char* kCallSigns[] = {
    "VIPER",  "GHOST",  "NOMAD",   "RAVEN",     "SABRE",  "HAVOC",    "ONYX",     "TALON", "WRAITH",   "BISHOP",
    "REAPER", "COBRA",  "FALCON",  "DRIFTER",   "HUNTER", "KESTREL",  "MAVERICK", "NOVA",  "OUTLAW",   "PHANTOM",
    "QUARTZ", "RANGER", "SPECTRE", "TITAN",     "UMBRA",  "VALKYRIE", "WARDEN",   "XRAY",  "YANKEE",   "ZULU",
    "ANVIL",  "BLAZE",  "CIPHER",  "DAGGER",    "ECHO",   "FROST",    "GRIZZLY",  "HALO",  "IRONSIDE", "JACKAL",
    "KODIAK", "LANCER", "MANTIS",  "NIGHTHAWK", "OSPREY", "PALADIN",
};

struct EnvCard {
    const char* name;
    const char* label;
    const char* op;
    menuui::Scenery scenery;
    std::string_view key;
};

} // namespace

void BuildMainMenuScene(Scene& scene) {
    // Menu keys and pad buttons, bound once for the process.
    {
        platform::InputBindings& bindings = platform::RenderSystem::Get().input().Bindings();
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
    Backdrop(scene);

    // --- the menu controller, its sounds and its animation controller ---
    Object& menuObject = scene.CreateObject("MMainMenu");
    auto& audio = menuObject.AddComponent<platform::AudioSource>();
    audio.playOnAwake = false;
    auto& anim = menuObject.AddComponent<platform::AnimationController>();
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
    LevelLoader& loader = scene.CreateObject("Loader").AddComponent<LevelLoader>();
    (void)loader;

    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    canvas.GetComponent<platform::ui::Canvas>()->scaleMode = platform::ui::CanvasScaleMode::Expand;
    // Left-side shade so the menu reads over the lit backdrop.
    {
        Object& shade = uibuild::Panel(canvas, "Shade", {0.0f, 0.5f}, {760, 100}, {0, 0});
        auto& r = RectOf(shade);
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 1};
        r.pivot = {0, 0.5f};
        r.sizeDelta = {760, 0};
        auto& img = shade.AddComponent<ui::Image>();
        img.sprite = menuui::ShadeSprite(true);
        img.color = {0, 0, 0, 0.85f};
        img.raycastTarget = false;
    }
    const std::string savedName = frontend::DisplayName(Prefs::GetString(SavedKeys::nameIs));
    const int funds = Prefs::GetInt(SavedKeys::TotalEarning);

    // ============================== Home screen ==============================
    Object& home = uibuild::Panel(canvas, "MainmenuPanel");
    menu.MainmenuPanel = &home;
    menuui::Caption(home, "Title", "BLACKLINE", {0.0f, 1.0f}, {560, 80}, {64, -48}, 64, ui::TextAnchor::MiddleLeft,
                    pal::kText, true);
    menuui::Box(home, "TitleRule", {0.0f, 1.0f}, {120, 4}, {66, -132}, pal::kAccent);
    menuui::Caption(home, "Subtitle", "COVERT STRIKE OPERATIONS", {0.0f, 1.0f}, {560, 30}, {66, -140}, 18,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);

    Object& column = uibuild::Panel(home, "menuPanel", {0.0f, 0.5f}, {340, 360}, {64, -40});
    menu.menuPanel = &column;
    Object& play = menuui::Action(column, "PlayButton", "PLAY", {0.0f, 1.0f}, {340, 76}, {0, 0}, Weight::Primary, 34);
    menuui::IconImage(play, "Icon", menuui::Icon::Play, {1.0f, 0.5f}, {34, 34}, {-24, 0}, pal::kDarkText);
    struct HomeEntry {
        const char* name;
        const char* label;
        menuui::Icon icon;
    };
    const HomeEntry entries[] = {{"RankButton", "RANKING", menuui::Icon::Trophy},
                                 {"ProfileButton", "CALL SIGN", menuui::Icon::Person},
                                 {"SettingsButton", "SETTINGS", menuui::Icon::Gear},
                                 {"ExitButton", "EXIT", menuui::Icon::Power}};
    std::array<Object*, 4> homeButtons{};
    for (int i = 0; i < 4; ++i) {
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
    ui::Text& header = menuui::Caption(profileChip, "headertext", savedName, {1.0f, 0.5f}, {300, 40}, {-14, 0}, 20,
                                       ui::TextAnchor::MiddleRight, pal::kText, true);
    header.richText = false;
    menu.headertext = &header;
    CoinChip(home, "FundsChip", {1.0f, 1.0f}, {-24, -28}, menu.currency, Money(funds));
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
        Object& page = uibuild::Panel(intel, "Page" + std::to_string(i), {0.5f, 0.5f}, {284, 96}, {0, -14});
        menuui::Caption(page, "Title", pages[i][0], {0.5f, 1.0f}, {284, 28}, {0, 0}, 19, ui::TextAnchor::MiddleCenter,
                        pal::kText, true);
        ui::Text& body = menuui::Caption(page, "Body", pages[i][1], {0.5f, 0.0f}, {284, 64}, {0, 0}, 15,
                                         ui::TextAnchor::UpperCenter, pal::kMuted);
        body.wrap = true;
        page.SetActive(i == std::clamp(MMainMenu::activeObjectIdx, 0, 2));
        menu.nextpanel.push_back(&page);
    }
    Object& left = menuui::IconAction(intel, "LeftArrow", menuui::Icon::ArrowLeft, {0.0f, 0.5f}, {34, 60}, {6, -14});
    Object& right =
        menuui::IconAction(intel, "RightArrow", menuui::Icon::ArrowRight, {1.0f, 0.5f}, {34, 60}, {-6, -14});
    left.SetActive(false);
    menu.Left = &left;

    // ============================== Weapon shop and what follows ==============================
    Object& shopScreen = uibuild::Panel(canvas, "Gunselection");
    menu.Gunselection = &shopScreen;
    GunSelection& shop = shopScreen.AddComponent<GunSelection>();
    shopScreen.AddComponent<platform::AudioSource>().playOnAwake = false;
    auto& counter = shopScreen.AddComponent<prefsenabled>();

    // --- gun holder panel ---
    Object& hold = uibuild::Panel(shopScreen, "gunholdpanel");
    menu.gunholdpanel = &hold;
    ScreenHeader(hold, "ARMORY", "CHOOSE YOUR WEAPON");
    hold.FindChild("Header")->SetActive(true);
    Object& view = menuui::Card(hold, "GunView", {0.5f, 0.5f}, {640, 330}, {-190, 62}, {0, 0, 0, 0});
    Object& viewport = uibuild::Panel(view, "Viewport", {0.5f, 0.5f}, {626, 316}, {0, 0});
    const auto guns = frontend::ShopGuns();
    GunSelection::RestoreChosenGun();
    const int shown = std::clamp(GunSelection::activeObjectIdx, 0, static_cast<int>(guns.size()) - 1);
    Object& lockBadge = menuui::Box(view, "Lock", {1.0f, 1.0f}, {150, 40}, {-16, -14}, {0.55f, 0.12f, 0.1f, 0.9f});
    menuui::IconImage(lockBadge, "Icon", menuui::Icon::Lock, {0.0f, 0.5f}, {24, 24}, {10, 0}, pal::kText);
    menuui::Caption(lockBadge, "Text", "LOCKED", {1.0f, 0.5f}, {100, 36}, {-12, 0}, 18, ui::TextAnchor::MiddleRight,
                    pal::kText, true);
    shop.Lock = &lockBadge;
    Object& leftButton = menuui::IconAction(hold, "LeftButton", menuui::Icon::ArrowLeft, {0.5f, 0.5f}, {56, 96},
                                            {-546, 62}, Weight::Secondary);
    Object& rightButton = menuui::IconAction(hold, "RightButton", menuui::Icon::ArrowRight, {0.5f, 0.5f}, {56, 96},
                                             {166, 62}, Weight::Secondary);
    shop.leftButton = &leftButton;
    shop.rightButton = &rightButton;

    // Stats cards, one per gun, on the right.
    Object& statsHolder = menuui::Card(hold, "StatsCard", {0.5f, 0.5f}, {380, 330}, {390, 62});
    menuui::Caption(statsHolder, "Heading", "GUN STATS", {0.0f, 1.0f}, {340, 30}, {20, -14}, 16,
                    ui::TextAnchor::MiddleLeft, pal::kAccent, true);
    for (std::size_t i = 0; i < guns.size(); ++i) {
        Object& card = uibuild::Panel(statsHolder, "Stats" + std::to_string(i), {0.5f, 0.5f}, {340, 230}, {0, -44});
        const frontend::ShopGun& g = guns[i];
        menuui::Caption(card, "Name", g.name, {0.0f, 1.0f}, {340, 36}, {0, 38}, 26, ui::TextAnchor::MiddleLeft,
                        pal::kText, true);
        menuui::StatBar(card, "Damage", "DAMAGE", g.damage, std::to_string(g.damage), {0, 0}, 340);
        menuui::StatBar(card, "Rate", "FIRE RATE", g.fireRate, std::to_string(g.fireRate), {0, -58}, 340);
        menuui::StatBar(card, "Accuracy", "ACCURACY", g.accuracy, std::to_string(g.accuracy), {0, -116}, 340);
        menuui::StatBar(card, "Magazine", "MAGAZINE", g.magazineBar, std::to_string(g.magazine) + " RDS", {0, -174},
                        340);
        card.SetActive(static_cast<int>(i) == shown);
        shop.Specifications.push_back(&card);
        shop.GunsPrice.push_back(g.price);
    }
    // Price, balance and the three action buttons under the view.
    Object& priceTag = menuui::Box(hold, "price", {0.5f, 0.5f}, {200, 56}, {-400, -146}, {0, 0, 0, 0.6f});
    menuui::Caption(priceTag, "Caption", "PRICE", {0.0f, 0.5f}, {80, 40}, {14, 0}, 15, ui::TextAnchor::MiddleLeft,
                    pal::kMuted, true);
    shop.GunPrice =
        &menuui::Caption(priceTag, "GunPrice", "$" + std::to_string(guns[static_cast<std::size_t>(shown)].price),
                         {1.0f, 0.5f}, {120, 44}, {-14, 0}, 26, ui::TextAnchor::MiddleRight, pal::kAccent, true);
    shop.price = &priceTag;
    Object& balance = menuui::Box(hold, "Balance", {0.5f, 0.5f}, {240, 56}, {-170, -146}, {0, 0, 0, 0.6f});
    menuui::Caption(balance, "Caption", "BALANCE", {0.0f, 0.5f}, {100, 40}, {14, 0}, 15, ui::TextAnchor::MiddleLeft,
                    pal::kMuted, true);
    shop.totalEarningTxt = &menuui::Caption(balance, "totalEarningTxt", "$ " + Money(funds), {1.0f, 0.5f}, {140, 44},
                                            {-14, 0}, 24, ui::TextAnchor::MiddleRight, pal::kText, true);
    Object& buy = menuui::Action(hold, "BuyButton", "BUY", {0.5f, 0.5f}, {200, 56}, {60, -146}, Weight::Primary, 24);
    Object& select =
        menuui::Action(hold, "playButton", "SELECT", {0.5f, 0.5f}, {200, 56}, {60, -146}, Weight::Primary, 24);
    // NEXT takes the gun on display as SELECT does, so it lives and hides with SELECT: a locked gun
    // shows only BUY and its price.
    Object& holdNext =
        menuui::Action(select, "GunHoldNext", "NEXT", {0.5f, 0.5f}, {180, 56}, {230, 0}, Weight::Secondary, 22);
    menuui::IconImage(holdNext, "Icon", menuui::Icon::ArrowRight, {1.0f, 0.5f}, {22, 22}, {-12, 0}, pal::kAccent);
    buy.SetActive(false);
    shop.BuyButton = &buy;
    shop.playButton = &select;
    menu.GunHoldNext = &holdNext;
    // Thumbnails: one per gun, along the bottom, above the band a banner ad takes.
    Object& strip = uibuild::Panel(hold, "Thumbnails", {0.5f, 0.0f}, {1180, 64}, {0, kBannerBand});
    for (std::size_t i = 0; i < guns.size(); ++i) {
        Object& thumb = menuui::Action(strip, "Thumb" + std::to_string(i), std::to_string(i + 1), {0.0f, 0.5f},
                                       {90, 56}, {float(i) * 99.0f, 0}, Weight::Quiet, 13);
        auto& number = RectOf(*thumb.FindChild("Label"));
        number.Place({0.0f, 1.0f}, {24, 18}, {4, -2});
        auto& picture = uibuild::Panel(thumb, "Picture", {0.5f, 0.5f}, {82, 31}, {0, -6}).AddComponent<ui::Image>();
        picture.sprite = WeaponModel::Icon(guns[i].id);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        OnClick(thumb, shop, "SelectGun", {Value(static_cast<int>(i))});
        OnClick(thumb, menu, "ForwardClick");
        // The tapped gun's name, over its thumbnail.
        ui::Text& name =
            menuui::Caption(strip, "Name" + std::to_string(i), guns[i].name, {0.0f, 0.5f}, {240, 24},
                            {float(i) * 99.0f - 75.0f, 44}, 15, ui::TextAnchor::MiddleCenter, pal::kAccent, true);
        name.object().SetActive(static_cast<int>(i) == shown);
        shop.nameOfGuns.push_back(&name.object());
    }

    // The turntable: models on their own layer, seen by the shop's camera through the view.
    Object& stand = scene.CreateObject("GunStand");
    stand.transform().SetPosition(kGunStage);
    for (std::size_t i = 0; i < guns.size(); ++i) {
        // The kit's model of the gun, barrel to the right, centred on the stand.
        Object& model = scene.CreateObject("Gun" + std::to_string(i));
        model.SetParent(&stand, false);
        Object& built = WeaponModel::Build(model, guns[i].id, false);
        built.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        // Handguns are drawn shorter than long guns but larger than life, so every gun fills the
        // view about as much and none reaches past it while the stand turns.
        FitOnStand(model, built, guns[i].handgun ? kHandgunLength : kLongGunLength, kGunDepth);
        SetLayer(model, kGunLayer);
        model.SetActive(static_cast<int>(i) == shown);
        shop.GunList.push_back(&model);
    }
    Object& plate = Part(scene, stand, PrimitiveType::Cylinder, "Plate", {0, -0.3f, 0}, {0.85f, 0.015f, 0.85f},
                         Color(0.20f, 0.21f, 0.19f), glm::vec3(0), kGunLayer);
    (void)plate;
    Object& gunCameraObject = scene.CreateObject("GunCamera");
    // Onto the turntable's axis, a little above the guns' height, so a turning gun stays in view.
    gunCameraObject.transform().SetPosition(kGunStage + glm::vec3(0.0f, 0.36f, -1.6f));
    gunCameraObject.transform().LookAt(kGunStage + glm::vec3(0.0f, kGunHeight, 0.0f));
    auto& gunCamera = gunCameraObject.AddComponent<platform::Camera>();
    gunCamera.fieldOfView = 40;
    gunCamera.depth = 1;
    gunCamera.clearFlags = platform::CameraClear::SolidColor;
    gunCamera.backgroundColor = {0.10f, 0.11f, 0.105f, 1};
    gunCamera.cullingMask = 1 << kGunLayer;
    gunCamera.SetEnabled(false);
    auto& turntable = scene.CreateObject("GunTurntable").AddComponent<GunTurntable>();
    turntable.stand = &stand;
    turntable.viewCamera = &gunCamera;
    turntable.viewRect = viewport.GetComponent<ui::RectTransform>();

    OnClick(leftButton, shop, "PreviousVehicle");
    OnClick(rightButton, shop, "NextVehicle");
    OnClick(buy, shop, "ShowDialogs");
    OnClick(select, shop, "Play");
    OnClick(holdNext, shop, "Play");

    // --- environment picker ---
    Object& env = uibuild::Panel(shopScreen, "EnvHold");
    menu.EnvHold = &env;
    ScreenHeader(env, "ENVIRONMENT", "WHERE DO YOU DEPLOY?");
    const EnvCard envCards[] = {
        {"DesertButton", "DESERT", "DesertEnv", menuui::Scenery::Desert, SavedKeys::Desert},
        {"CityButton", "CITY", "CityEnv", menuui::Scenery::City, SavedKeys::City},
        {"ArabicButton", "ARABIC TOWN", "ArabicEnv", menuui::Scenery::Arabic, SavedKeys::Arabic},
        {"ShipButton", "SHIP", "ShipmentEnv", menuui::Scenery::Ship, SavedKeys::Ship},
    };
    const bool anyChosen = Prefs::GetInt(SavedKeys::Desert) == 1 || Prefs::GetInt(SavedKeys::City) == 1 ||
                           Prefs::GetInt(SavedKeys::Arabic) == 1 || Prefs::GetInt(SavedKeys::Ship) == 1;
    std::array<Object*, 4> envFrames{};
    auto& envMarks = env.AddComponent<EnvironmentMarks>();
    for (int i = 0; i < 4; ++i) {
        const EnvCard& c = envCards[i];
        Object& card = uibuild::Button(env, c.name, "", {0.5f, 0.5f}, {268, 200}, {-426.0f + 284.0f * float(i), 70});
        card.GetComponent<ui::Image>()->sprite = menuui::ScenerySprite(c.scenery);
        card.GetComponent<ui::Image>()->color = {1, 1, 1, 1};
        Object& band = menuui::Box(card, "Band", {0.5f, 0.0f}, {268, 44}, {0, 0}, {0, 0, 0, 0.7f});
        menuui::Caption(band, "Name", c.label, {0.5f, 0.5f}, {260, 40}, {0, 0}, 22, ui::TextAnchor::MiddleCenter,
                        pal::kText, true);
        const bool chosen = Prefs::GetInt(c.key) == 1 || (!anyChosen && i == 0);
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
        card.GetComponent<ui::Image>()->color = {0.45f, 0.45f, 0.45f, 1};
        menuui::IconImage(card, "Lock", menuui::Icon::Lock, {0.5f, 0.5f}, {44, 44}, {0, 12}, pal::kText);
        Object& band = menuui::Box(card, "Band", {0.5f, 0.0f}, {268, 36}, {0, 0}, {0, 0, 0, 0.7f});
        menuui::Caption(band, "Name", lockedCards[i].label, {0.5f, 0.5f}, {260, 32}, {0, 0}, 18,
                        ui::TextAnchor::MiddleCenter, pal::kMuted, true);
        lockedHighlights[static_cast<std::size_t>(i)] = &menuui::Outline(card, "Highlight", pal::kDanger, 4, false);
        OnClick(card, menu, lockedCards[i].op);
        OnClick(card, menu, "BackClick");
    }
    menu.LockedBtn1 = lockedHighlights[0];
    menu.LockedBtn2 = lockedHighlights[1];
    menu.LockedBtn3 = lockedHighlights[2];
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
    Object& envNext = menuui::Action(env, "NextBtn", "NEXT", {1.0f, 0.0f}, {220, 56}, {-24, 30}, Weight::Primary, 24);
    menuui::IconImage(envNext, "Icon", menuui::Icon::ArrowRight, {1.0f, 0.5f}, {22, 22}, {-14, 0}, pal::kDarkText);
    menu.NextBtn = &envNext;
    env.SetActive(false);

    // --- level selection ---
    Object& levels = uibuild::Panel(shopScreen, "LevelPanel");
    levels.SetActive(false);
    menu.missionPanel = &levels;
    LevelSelection& selection = levels.AddComponent<LevelSelection>();
    ScreenHeader(levels, "MISSIONS", "PICK A CAMPAIGN AND A LEVEL");
    Object& unlockedChip = menuui::Box(levels, "UnlockedChip", {0.0f, 1.0f}, {250, 46}, {200, -19}, {0, 0, 0, 0.55f});
    menuui::Caption(unlockedChip, "Caption", "UNLOCKED", {0.0f, 0.5f}, {120, 40}, {14, 0}, 15,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);
    selection.levelingtext1 = &menuui::Caption(unlockedChip, "levelingtext1", "4", {1.0f, 0.5f}, {100, 40}, {-14, 0},
                                               24, ui::TextAnchor::MiddleRight, pal::kText, true);
    const char* campaignNames[] = {"OPERATION SANDSTORM", "IRON CURTAIN", "BLACK TIDE", "LAST LIGHT"};
    const int flagged = LevelSelection::FlaggedCampaign();
    std::array<Object*, 4> tabs{};
    for (int c = 0; c < 4; ++c) {
        Object& tab =
            menuui::Action(levels, "Tab" + std::to_string(c + 1), "CAMPAIGN " + std::to_string(c + 1), {0.5f, 1.0f},
                           {270, 62}, {-429.0f + 286.0f * float(c), -104}, Weight::Secondary, 19);
        RectOf(*tab.FindChild("Label")).SetAnchoredPosition({0, 9});
        menuui::Caption(tab, "Sub", campaignNames[c], {0.5f, 0.0f}, {250, 24}, {0, 4}, 13, ui::TextAnchor::MiddleCenter,
                        pal::kMuted, true);
        selection.tabHighlights.push_back(&menuui::Outline(tab, "Selected", pal::kAccent, 3, c == flagged));
        OnClick(tab, selection, "mission" + std::to_string(c + 1));
        OnClick(tab, menu, "ForwardClick");
        tabs[static_cast<std::size_t>(c)] = &tab;
    }
    const char* loadOps[] = {"LoadLevel", "LoadLevel1", "LoadLevel2", "LoadLevel3"};
    for (int c = 0; c < 4; ++c) {
        Object& list = menuui::Card(levels, "List" + std::to_string(c + 1), {0.5f, 0.5f}, {1040, 360}, {0, -30});
        list.SetActive(c == flagged);
        selection.missionarr.push_back(&list);
        const int bound = LevelSelection::BoundOf(c);
        const int unlockedTo = std::clamp(Prefs::GetInt(SavedProgress::KeysOfCampaign(c).unlocked), 0, bound);
        constexpr int kColumns = 13;
        for (int l = 0; l <= bound; ++l) {
            const float x = -468.0f + 78.0f * float(l % kColumns);
            const float y = 134.0f - 66.0f * float(l / kColumns);
            Object& button = menuui::Action(list, std::to_string(l), std::to_string(l + 1), {0.5f, 0.5f}, {68, 56},
                                            {x, y}, Weight::Quiet, 20);
            Object& lock = menuui::Box(button, "Lock", {0.5f, 0.5f}, {68, 56}, {0, 0}, {0.075f, 0.08f, 0.075f, 1.0f});
            menuui::IconImage(lock, "Icon", menuui::Icon::Lock, {0.5f, 0.5f}, {24, 24}, {0, 0}, pal::kMuted);
            const bool open = l <= unlockedTo;
            lock.SetActive(!open);
            button.GetComponent<ui::Button>()->interactable = open;
            menuui::Outline(button, "Frame", pal::kAccent, 4, false);
            OnClick(button, selection, loadOps[c], {Value(l)});
            OnClick(button, menu, "ForwardClick");
            if (c == 0 && l == 0) OnClick(button, menu, "firstlevelbtn");
            std::vector<platform::Ref<Object>>& target = c == 0   ? selection.Level
                                                         : c == 1 ? selection.Level1
                                                         : c == 2 ? selection.Level2
                                                                  : selection.Level3;
            target.push_back(&button);
        }
    }
    Object& levelBack =
        menuui::Action(levels, "BackButton", "BACK", {0.0f, 0.0f}, {180, 56}, {24, 30}, Weight::Secondary, 20);
    menuui::IconImage(levelBack, "Icon", menuui::Icon::ArrowLeft, {0.0f, 0.5f}, {20, 20}, {14, 0}, pal::kAccent);
    Object& newGame =
        menuui::Action(levels, "NewGameButton", "NEW GAME", {0.0f, 0.0f}, {180, 56}, {216, 30}, Weight::Secondary, 20);
    Object& start =
        menuui::Action(levels, "StartButton", "START MISSION", {1.0f, 0.0f}, {250, 56}, {-24, 30}, Weight::Primary, 22);
    menu.startButton = &start;

    // --- loading screen ---
    Object& loading =
        uibuild::Panel(canvas, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.02f, 0.025f, 0.022f, 1.0f}, true);
    auto& loader2 = loading.AddComponent<Async_Loading>();
    menuui::Caption(loading, "Title", "DEPLOYING", {0.5f, 0.5f}, {800, 70}, {0, 150}, 54, ui::TextAnchor::MiddleCenter,
                    pal::kText, true);
    menuui::Caption(loading, "Tip", "Stay out of sight: cameras and sentries raise the alarm.", {0.5f, 0.5f}, {900, 30},
                    {0, 96}, 18, ui::TextAnchor::MiddleCenter, pal::kMuted);
    ui::Text& percent = menuui::Caption(loading, "loadingText", Async_Loading::PercentText(0.0f), {0.5f, 0.5f},
                                        {600, 150}, {0, -10}, 24, ui::TextAnchor::MiddleCenter, pal::kAccent, true);
    loader2.loadingText = &percent;
    Object& track = menuui::Box(loading, "Track", {0.5f, 0.5f}, {760, 14}, {0, -110}, {1, 1, 1, 0.1f});
    Object& bar = menuui::Box(track, "loadingSlider", {0.5f, 0.5f}, {0, 0}, {0, 0}, pal::kAccent);
    auto* barImage = bar.GetComponent<ui::Image>();
    barImage->imageType = ui::ImageType::Filled;
    barImage->fillMethod = ui::FillMethod::Horizontal;
    barImage->SetFillAmount(0.0f);
    loader2.loadingSlider = barImage;
    // The level selection's second count of open levels, where the player next looks: the level
    // panel itself shows it once, in its header.
    Object& total = menuui::Box(loading, "TotalChip", {0.5f, 0.5f}, {330, 32}, {0, -250}, {0, 0, 0, 0});
    menuui::Caption(total, "Caption", "LEVELS OPEN ACROSS ALL CAMPAIGNS", {0.0f, 0.5f}, {280, 30}, {0, 0}, 14,
                    ui::TextAnchor::MiddleRight, pal::kMuted, true);
    selection.levelingtext2 = &menuui::Caption(total, "levelingtext2", "4", {0.0f, 0.5f}, {42, 30}, {290, 0}, 16,
                                               ui::TextAnchor::MiddleLeft, pal::kAccent, true);
    for (int i = 0; i < 2; ++i) {
        ui::Image& chevron = menuui::IconImage(loading, i == 0 ? "Chevron1" : "Chevron2", menuui::Icon::Crosshair,
                                               {0.5f, 0.5f}, {56, 56}, {-40.0f + 80.0f * float(i), -190}, pal::kAccent);
        chevron.imageType = ui::ImageType::Filled;
        chevron.fillMethod = ui::FillMethod::Radial360;
        if (i == 0) {
            auto& f = chevron.object().AddComponent<fill>();
            f.my1 = &chevron;
            f.Speed = 1.6f;
        } else {
            auto& f = chevron.object().AddComponent<fill1>();
            f.my1 = &chevron;
            f.Speed = 1.6f;
        }
    }
    loading.SetActive(false);
    OnClick(start, menu, "StartButton");
    OnClick(start, menu, "ForwardClick");
    OnClickShow(start, loading, true);
    OnClick(start, loader2, "loadButton");
    OnClick(newGame, menu, "LoadNewGame");

    // The shop's top bar: home and funds, over all of its panels.
    Object& topBar = menuui::Box(shopScreen, "TopBar", {0.5f, 1.0f}, {100, 84}, {0, 0}, {0, 0, 0, 0});
    StretchX(topBar, 84, 0);
    Object& homeButton =
        menuui::Action(topBar, "HomeButton", "HOME", {0.0f, 0.5f}, {150, 48}, {24, 0}, Weight::Quiet, 18);
    RectOf(*homeButton.FindChild("Label")).SetAnchoredPosition({16, 0});
    menuui::IconImage(homeButton, "Icon", menuui::Icon::Home, {0.0f, 0.5f}, {24, 24}, {16, 0}, pal::kAccent);
    CoinChip(topBar, "FundsChip", {1.0f, 0.5f}, {-24, 0}, menu.moneytext, Money(funds));

    // --- dialogs of the shop: not enough funds, and the armoury notice of every third visit ---
    Object& cash = Dialog(shopScreen, "insuficientCash", {560, 300}, "INSUFFICIENT FUNDS");
    menuui::Caption(CardOf(cash), "Body", "You cannot afford this weapon yet. Win missions to earn rewards.",
                    {0.5f, 0.5f}, {480, 70}, {0, 20}, 18, ui::TextAnchor::MiddleCenter, pal::kMuted)
        .wrap = true;
    // The video offer only where the ad backend can play one (the desktop's cannot): without it the
    // dialog's one way on is back to the armory.
    const bool videoOffered = platform::Mediation::Get().HasRewardedVideo();
    Object& watch = menuui::Action(CardOf(cash), "WatchVideoButton", "WATCH VIDEO", {0.5f, 0.0f}, {220, 54}, {-120, 30},
                                   Weight::Primary, 19);
    watch.SetActive(videoOffered);
    Object& noThanks =
        menuui::Action(CardOf(cash), "NoButton", videoOffered ? "NO THANKS" : "BACK TO ARMORY", {0.5f, 0.0f},
                       {videoOffered ? 220.0f : 280.0f, 54}, {videoOffered ? 120.0f : 0.0f, 30},
                       videoOffered ? Weight::Secondary : Weight::Primary, 19);
    Object& cashClose =
        menuui::IconAction(CardOf(cash), "CloseButton", menuui::Icon::ArrowLeft, {1.0f, 1.0f}, {44, 44}, {-12, -14});
    shop.insuficientCash = &cash;
    OnClick(watch, shop, "watchVideo");
    OnClick(noThanks, shop, "NobtnOnWatchVideo");
    OnClick(cashClose, shop, "Wait");
    OnClickShow(cashClose, hold, true);
    Object& notice3 = Dialog(shopScreen, "unlockedpanel", {600, 280}, "ARMORY RESTOCKED");
    menuui::Caption(CardOf(notice3), "Body", "New weapons wait for you. Earn funds in the field and gear up.",
                    {0.5f, 0.5f}, {520, 70}, {0, 10}, 18, ui::TextAnchor::MiddleCenter, pal::kMuted)
        .wrap = true;
    Object& continueButton = menuui::Action(CardOf(notice3), "ContinueButton", "CONTINUE", {0.5f, 0.0f}, {240, 54},
                                            {0, 30}, Weight::Primary, 20);
    OnClickShow(continueButton, notice3, false);
    OnClickShow(continueButton, hold, true);
    OnClick(continueButton, turntable, "ShowActiveGun");
    counter.unlockedpanel = &notice3;
    counter.ghunselectionpanel = &hold;
    shopScreen.SetActive(false);

    // Wiring between the screens: what the handlers leave to the scene.
    Object& playButton = *column.FindChild("PlayButton");
    OnClickShow(playButton, hold, true);
    OnClick(playButton, menu, "PlayButton");
    OnClick(playButton, turntable, "ShowActiveGun");
    OnClick(homeButton, menu, "HomeMainmenu");
    OnClick(homeButton, menu, "BackClick");
    OnClickShow(homeButton, env, false);
    OnClickShow(homeButton, levels, false);
    OnClickShow(homeButton, shopScreen, false);
    // The intel card hidden for an entry from the results screen comes back with the home screen.
    OnClickShow(homeButton, intel, true);
    OnClick(envBack, menu, "GunShop");
    OnClick(envBack, menu, "BackClick");
    OnClickShow(envBack, hold, true);
    OnClick(envBack, turntable, "ShowActiveGun");
    OnClick(envNext, menu, "ForwardClick");
    OnClickShow(envNext, env, false);
    OnClickShow(envNext, levels, true);
    OnClickShow(envNext, start, true);
    OnClick(levelBack, menu, "BackButtonLevel");
    OnClickShow(levelBack, levels, false);
    OnClick(left, menu, "PreviousVehicle");
    OnClick(left, menu, "BackClick");
    OnClick(right, menu, "NextVehicle");
    OnClick(right, menu, "ForwardClick");
    OnClick(more, menu, "MoreApps");
    OnClick(rate, menu, "RateUs");

    // ============================== Dialogs over everything ==============================
    Object& settings = Dialog(canvas, "SettingPen", {600, 420}, "SETTINGS");
    menu.SettingPen = &settings;
    auto& settingsPanel = settings.AddComponent<SettingsPanel>();
    Object& settingsCard = CardOf(settings);
    menuui::Caption(settingsCard, "VolumeCaption", "MASTER VOLUME", {0.0f, 1.0f}, {300, 30}, {50, -94}, 17,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);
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
    OnClick(resetButton, settingsPanel, "EnableResetAuthPanel");
    OnClick(exitFromSettings, menu, "EnableExitPanel");
    OnClick(settingsBack, settingsPanel, "BackButton");
    Object& resetConfirm = Dialog(canvas, "ResetAuthPanel", {600, 300}, "RESET PROGRESS?");
    menuui::Caption(CardOf(resetConfirm), "Body",
                    "Resetting is switched off in this version: your funds, guns and levels are kept.", {0.5f, 0.5f},
                    {520, 70}, {0, 16}, 17, ui::TextAnchor::MiddleCenter, pal::kMuted)
        .wrap = true;
    Object& resetYes = menuui::Action(CardOf(resetConfirm), "YesButton", "UNDERSTOOD", {0.5f, 0.0f}, {220, 54},
                                      {-120, 28}, Weight::Primary, 19);
    Object& resetNo = menuui::Action(CardOf(resetConfirm), "NoButton", "CANCEL", {0.5f, 0.0f}, {220, 54}, {120, 28},
                                     Weight::Secondary, 19);
    OnClick(resetYes, settingsPanel, "ResetGameYesButton");
    OnClick(resetNo, settingsPanel, "ResetGameNoButton");
    auto& follower = menuObject.AddComponent<AnimatedPanel>();
    follower.controller = &anim;
    follower.panel = &resetConfirm;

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

    Object& rankDialog = Dialog(canvas, "RankPanel", {760, 640}, "LEADERBOARD");
    menu.RankPanel = &rankDialog;
    Object& rankCard = CardOf(rankDialog);
    // One measure per place: the headline names what it counts (kills, or head shots after that
    // button), the rows' column is the funds the player's row shows.
    Object& killsCaption = menuui::Caption(rankCard, "HeadlineCaption", "YOUR KILLS", {0.0f, 1.0f}, {260, 30},
                                           {40, -70}, 15, ui::TextAnchor::MiddleLeft, pal::kMuted, true)
                               .object();
    Object& headsCaption = menuui::Caption(rankCard, "HeadshotsCaption", "YOUR HEAD SHOTS", {0.0f, 1.0f}, {260, 30},
                                           {40, -70}, 15, ui::TextAnchor::MiddleLeft, pal::kMuted, true)
                               .object();
    headsCaption.SetActive(false);
    ui::Text& headline = menuui::Caption(rankCard, "globalKillText", "0", {0.0f, 1.0f}, {200, 50}, {40, -96}, 40,
                                         ui::TextAnchor::MiddleLeft, pal::kAccent, true);
    Object& killsButton =
        menuui::Action(rankCard, "KillsButton", "KILLS", {1.0f, 1.0f}, {170, 48}, {-216, -84}, Weight::Secondary, 18);
    Object& headsButton = menuui::Action(rankCard, "HeadshotsButton", "HEAD SHOTS", {1.0f, 1.0f}, {170, 48}, {-36, -84},
                                         Weight::Secondary, 18);
    Object& killsChosen = menuui::Outline(killsButton, "Selected", pal::kAccent, 3, true);
    Object& headsChosen = menuui::Outline(headsButton, "Selected", pal::kAccent, 3, false);
    for (auto [button, shows] : {std::pair{&killsButton, true}, std::pair{&headsButton, false}}) {
        OnClickShow(*button, killsCaption, shows);
        OnClickShow(*button, killsChosen, shows);
        OnClickShow(*button, headsCaption, !shows);
        OnClickShow(*button, headsChosen, !shows);
    }
    Object& rankClose =
        menuui::Action(rankCard, "CloseButton", "CLOSE", {0.5f, 0.0f}, {220, 50}, {0, 20}, Weight::Primary, 19);
    constexpr float kRowsTop = 176.0f;
    menuui::Caption(rankCard, "RankColumn", "RANK", {0.0f, 1.0f}, {70, 18}, {40, 22.0f - kRowsTop}, 12,
                    ui::TextAnchor::MiddleCenter, pal::kMuted, true);
    menuui::Caption(rankCard, "NameColumn", "CALL SIGN", {0.0f, 1.0f}, {200, 18}, {138, 22.0f - kRowsTop}, 12,
                    ui::TextAnchor::MiddleLeft, pal::kMuted, true);
    menuui::Caption(rankCard, "ScoreColumn", "FUNDS", {1.0f, 1.0f}, {200, 18}, {-54, 22.0f - kRowsTop}, 12,
                    ui::TextAnchor::MiddleRight, pal::kMuted, true);
    constexpr int kRows = 8;
    std::vector<platform::Ref<Object>> youTags;
    for (int k = 0; k < kRows; ++k) {
        // The row tone lives in the picture, so the board's tint of the player's row (pure green)
        // comes out as a dark green of the same weight as the other rows.
        const float tone = (k % 2 == 0 ? 0.145f : 0.105f) / menuui::kRowTone;
        Object& row = uibuild::Panel(rankCard, "Row" + std::to_string(k), {0.5f, 1.0f}, {680, 42},
                                     {0, -kRowsTop - 48.0f * float(k)}, {tone, tone * 1.04f, tone * 0.94f, 0.9f});
        row.GetComponent<ui::Image>()->sprite = menuui::RowSprite();
        menuui::Caption(row, "Rank", std::to_string(k + 1), {0.0f, 0.5f}, {50, 40}, {10, 0}, 20,
                        ui::TextAnchor::MiddleCenter, pal::kAccent, true);
        ui::Text& name = menuui::Caption(row, "Name", "", {0.0f, 0.5f}, {420, 40}, {50, 0}, 20,
                                         ui::TextAnchor::MiddleLeft, pal::kText, true);
        name.richText = false;
        name.wrap = false;
        name.object().tag = "Names";
        // Sits in the name's leading blanks: the player's row reads "YOU" with or without a call sign.
        Object& you = menuui::Box(row, "You", {0.0f, 0.5f}, {48, 24}, {52, 0}, pal::kAccent, false);
        menuui::Caption(you, "Text", "YOU", {0.5f, 0.5f}, {48, 22}, {0, 0}, 13, ui::TextAnchor::MiddleCenter,
                        pal::kDarkText, true);
        youTags.emplace_back(&you);
        ui::Text& score = menuui::Caption(row, "Score", "", {1.0f, 0.5f}, {240, 40}, {-14, 0}, 20,
                                          ui::TextAnchor::MiddleRight, pal::kText, true);
        score.wrap = false;
        score.object().tag = "Score";
    }
    // After the rows, so they are live when the board looks them up by tag.
    auto& board = uibuild::Panel(rankCard, "Board").AddComponent<rankHandling>();
    for (const char* name : kCallSigns) board.Names.emplace_back(name);
    board.MaxValue = 20000;
    board.globalKillText = &headline;
    board.playerMarks = std::move(youTags);
    OnClick(killsButton, board, "TotalKillbtn");
    OnClick(headsButton, board, "headshotbtn");
    OnClickShow(rankClose, rankDialog, false);
    OnClick(rankClose, menu, "BackClick");

    Object& profile = Dialog(canvas, "userprofilepanel", {560, 290}, "CALL SIGN");
    menu.userprofilepanel = &profile;
    ui::InputField& field = ui::UiFactory::CreateInputField(
        CardOf(profile), "inputtext", {{0.5f, 0.5f}, {440, 56}, {0, 12}}, "Enter your call sign", 24);
    field.characterLimit = frontend::kMaxShownNameCharacters;
    field.object().GetComponent<ui::Image>()->color = {0.16f, 0.17f, 0.15f, 1};
    field.textComponent->color = pal::kText;
    field.textComponent->richText = false;
    field.SetTextWithoutNotify(savedName);
    menu.inputtext = &field;
    Object& profileOk =
        menuui::Action(CardOf(profile), "OkButton", "CONFIRM", {0.5f, 0.0f}, {240, 54}, {0, 26}, Weight::Primary, 20);
    OnClick(profileOk, menu, "userprofileCrossbtn");
    OnClick(profileOk, menu, "ForwardClick");

    OnClick(*homeButtons[0], menu, "rankbtn");
    OnClick(*homeButtons[0], menu, "ForwardClick");
    OnClick(*homeButtons[1], menu, "userprofilebtn");
    OnClick(*homeButtons[1], menu, "ForwardClick");
    OnClick(*homeButtons[2], menu, "EnableSettingPanel");
    OnClick(*homeButtons[3], menu, "EnableExitPanel");

    // Keyboard and pad: a focus frame drawn over everything, Escape presses the nearest way back.
    Object& focus = menuui::Outline(canvas, "FocusFrame", {1.0f, 0.86f, 0.45f, 1.0f}, 3, false);
    auto& navigator = canvas.AddComponent<MenuNavigator>();
    navigator.focusFrame = focus.GetComponent<ui::RectTransform>();
    for (Object* back : {&resetNo, &exitNo, &profileOk, &rankClose, &cashClose, &continueButton, &settingsBack,
                         &levelBack, &envBack, &homeButton, homeButtons[3]})
        navigator.backButtons.push_back(back);

    AttachMenuAdPlacements(canvas);
}

} // namespace scenes
