/*
 * Builds the first-person player as a tree of scene objects: body and motor at the root, then the
 * lean point, the camera, and under the camera one object per catalogue weapon.
 * BuildFirstPersonPlayer collects pointers to the parts in a FirstPersonPlayer, and BuildHud uses
 * them to hand its overlays to the controller, avatar and arsenal. HookPlayerControls is a
 * separate later step that binds buttons to the same parts. The weapon has a camera of its own, so
 * layers, masks and offsets must agree across the functions.
 */
#include "content/player/FirstPersonPlayer.h"

#include "content/ui/UiBuild.h"
#include "kit/characters/CharacterLayers.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/LowPolyModel.h"
#include "kit/effects/MuzzleFlash.h"
#include "kit/effects/ObjectPool.h"
#include "kit/effects/PositionalAudio.h"
#include "kit/player/CameraController.h"
#include "kit/player/DamageIndicator.h"
#include "kit/player/PlayerAvatar.h"
#include "kit/player/PlayerInput.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/AmmoCounter.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "kit/weapons/WeaponModel.h"
#include "kit/weapons/WeaponView.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>

using platform::Object;

namespace playerbuild {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Walks the objects that exist at the time of the call, so it has to run after the model, flash
// and muzzle point are made. Anything added under the view later would not be moved to this layer.
void OnViewLayer(Object& root) {
    root.ForEachInHierarchy([](Object& o) {
        o.layer = kViewModelLayer;
        if (auto* r = o.GetComponent<platform::MeshRenderer>()) r->castShadows = false;
    });
}

// A ring with a cross, black outside, as a square picture.
platform::ui::Sprite ScopePicture() {
    constexpr int n = 256;
    auto pixels = std::make_shared<platform::ui::SpritePixels>();
    pixels->width = pixels->height = n;
    pixels->rgba.assign(static_cast<std::size_t>(n * n * 4), 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from pixel centres, with r = 1 at the middle of each side. dx and dy pass
            // from -0.5 to 0.5 without touching 0, so the 0.8 limit below gives lines two pixels
            // wide, at 127 and 128.
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            std::uint8_t* p = &pixels->rgba[static_cast<std::size_t>((y * n + x) * 4)];
            const bool line = (std::abs(dx) < 0.8f || std::abs(dy) < 0.8f) && r < 0.96f;
            const bool ring = r > 0.94f && r < 0.97f;
            // Alpha alone is written, so everything drawn is black. Between 0.8 and 0.94 it climbs
            // from 0 to 120 as a soft edge: r = 0.87 gives 0.07 / 0.14 * 120 = 60. Corners have r
            // above 1 and are opaque.
            if (r >= 0.97f) p[3] = 255;
            else if (ring || line) p[3] = 230;
            else if (r > 0.8f) p[3] = static_cast<std::uint8_t>((r - 0.8f) / 0.14f * 120.0f);
        }
    return platform::ui::Sprite::FromPixels("scope", pixels);
}

Object& Bar(Object& parent, const std::string& name, glm::vec2 size, glm::vec2 at, glm::vec4 colour) {
    Object& bar = uibuild::Panel(parent, name, kCentre, size, at, colour);
    if (auto* image = bar.GetComponent<platform::ui::Image>()) image->raycastTarget = false;
    return bar;
}

// A cross with a gap and a centre dot, in one picture.
platform::ui::Sprite CrosshairPicture(const std::string& name, glm::vec4 colour) {
    constexpr int n = 40, mid = n / 2;
    auto pixels = std::make_shared<platform::ui::SpritePixels>();
    pixels->width = pixels->height = n;
    pixels->rgba.assign(static_cast<std::size_t>(n * n * 4), 0);
    auto dot = [&](int x, int y) {
        std::uint8_t* p = &pixels->rgba[static_cast<std::size_t>((y * n + x) * 4)];
        p[0] = static_cast<std::uint8_t>(colour.r * 255.0f);
        p[1] = static_cast<std::uint8_t>(colour.g * 255.0f);
        p[2] = static_cast<std::uint8_t>(colour.b * 255.0f);
        p[3] = static_cast<std::uint8_t>(colour.a * 255.0f);
    };
    // The size is even, so the middle lies between pixels 19 and 20. Running w over -1 and 0 makes
    // the arms two pixels thick, and the extra -1 mirrors mid + d: d = 5 gives 14 and 25, d = 15
    // gives 4 and 35.
    for (int d = 5; d < 16; ++d)
        for (int w = -1; w <= 0; ++w) {
            dot(mid + w, mid - d - 1);
            dot(mid + w, mid + d);
            dot(mid - d - 1, mid + w);
            dot(mid + d, mid + w);
        }
    for (int y = -1; y <= 0; ++y)
        for (int x = -1; x <= 0; ++x) dot(mid + x, mid + y);
    return platform::ui::Sprite::FromPixels(name, pixels);
}

// The crosshair objects carry the image the aim aids switch on and off.
Object& Crosshair(Object& hud, const std::string& name, glm::vec4 colour, bool shown) {
    Object& root = uibuild::Panel(hud, name, kCentre, {40, 40}, {0, 0});
    auto& image = root.AddComponent<platform::ui::Image>();
    image.sprite = CrosshairPicture(name, colour);
    image.raycastTarget = false;
    image.SetEnabled(shown);
    return root;
}

// Needs fp.controller and fp.arsenal set beforehand, because it stores overlays in both without
// checking them.
void BuildHud(platform::Scene& scene, FirstPersonPlayer& fp, PlayerAvatar& avatar) {
    Object& hud = uibuild::Canvas(scene.CreateObject("PlayerHud"));
    fp.hud = &hud;
    Object& normal = Crosshair(hud, "Crosshair", {1.0f, 1.0f, 1.0f, 0.85f}, true);
    Crosshair(hud, "CrosshairOnTarget", {1.0f, 0.25f, 0.2f, 0.95f}, false);
    avatar.crosshairObj = &normal;

    Object& scope = uibuild::Panel(hud, "ScopeOverlay", kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0}, false);
    Object& lens = uibuild::Panel(scope, "Lens", kCentre, {720, 720}, {0, 0});
    auto& lensImage = lens.AddComponent<platform::ui::Image>();
    lensImage.sprite = ScopePicture();
    lensImage.raycastTarget = false;
    // The lens spans -360 to 360. A bar 700 wide centred at -710 runs from -1060 to -360, so it
    // meets the lens edge with no gap. Resizing the lens means moving both bars.
    Bar(scope, "LeftBlack", {700, 720}, {-710, 0}, {0, 0, 0, 1});
    Bar(scope, "RightBlack", {700, 720}, {710, 0}, {0, 0, 0, 1});
    fp.controller->scopeOverlay = &scope;

    Object& reticle = uibuild::Panel(hud, "UseReticle", kCentre, {120, 40}, {0, -60}, {0.05f, 0.07f, 0.09f, 0.7f}, false);
    uibuild::Label(reticle, "Label", "F  USE", kCentre, {120, 40}, {0, 0}, 20);
    avatar.useReticle = &reticle;

    Object& hurt = uibuild::Panel(hud, "HurtOverlay", kCentre, {0, 0}, {0, 0}, {0.7f, 0.0f, 0.0f, 0.25f}, false);
    if (auto* image = hurt.GetComponent<platform::ui::Image>()) image->raycastTarget = false;
    avatar.hurtOverlay = &hurt;
    // Over the flash: which way the shots came from.
    uibuild::Panel(hud, "DamageIndicator").AddComponent<DamageIndicator>();

    // Shown when the saved gun is the shop's pistol.
    Object& pistol = uibuild::Panel(hud, "PistolIcon", {1.0f, 0.0f}, {64, 24}, {-180, 230}, {0, 0, 0, 0}, false);
    auto& pistolImage = pistol.AddComponent<platform::ui::Image>();
    pistolImage.sprite = WeaponModel::Icon("pistol");
    pistolImage.preserveAspect = true;
    pistolImage.raycastTarget = false;
    fp.arsenal->pistolIcon = &pistol;

    Object& ammo = uibuild::Panel(hud, "Ammo", {1.0f, 0.0f}, {160, 44}, {-10, 220}, {0.05f, 0.07f, 0.09f, 0.75f});
    ammo.AddComponent<AmmoCounter>().label = uibuild::Label(ammo, "AmmoText", "", kCentre, {150, 40}, {0, 0}, 24);
    if (platform::ui::Text* t = ammo.GetComponent<AmmoCounter>()->label.get()) t->alignment = platform::ui::TextAnchor::MiddleCenter;
}

// The Firearm sits on the weapon object, while everything visible hangs from its View child, which
// holds the hip and aim positions. The weapon is returned switched off.
Object& BuildWeapon(Object& weapons, const WeaponStats& stats) {
    Object& weapon = weapons.CreateChild(stats.kind == WeaponKind::Grenade ? "myGerNde" : std::string(stats.id));
    auto& gun = weapon.AddComponent<Firearm>();
    gun.LoadStats(std::string(stats.id));
    gun.weaponPicture = WeaponModel::Icon(stats.id);
    Object& view = weapon.CreateChild("View");
    auto& sway = view.AddComponent<WeaponView>();
    // Rifles sit back so the stock meets the shoulder.
    const float back =
        stats.kind == WeaponKind::Pistol || stats.kind == WeaponKind::Melee || stats.kind == WeaponKind::Grenade
            ? 0.0f
            : -0.08f;
    // Zoomed, the gun comes to the middle but drops under the crosshair: its top, up to the muzzle,
    // stays kZoomClearDegrees below the eye line, so the sights rise without hiding the target.
    const LowPolyModel parts = WeaponModel::Parts(stats.id);
    constexpr float aimDistance = 0.45f;
    // The far end decides the drop, because the same drop makes a smaller angle further away. For
    // a rifle reaching z = 0.6, farEnd is 0.45 - 0.08 + 0.6 = 0.97 and the drop is 0.97 * tan(14
    // degrees), about 0.24. Taking off BoundsMax().y too measures that drop from the model's top
    // instead of its origin.
    const float farEnd = aimDistance + back + parts.BoundsMax().z;
    sway.aimPosition = {0.0f, -parts.BoundsMax().y - farEnd * std::tan(glm::radians(kZoomClearDegrees)), aimDistance};
    switch (stats.kind) {
        case WeaponKind::Melee: sway.hipPosition = {0.22f, -0.22f, 0.45f}; break;
        case WeaponKind::Grenade: sway.hipPosition = {0.2f, -0.2f, 0.42f}; break;
        case WeaponKind::Pistol: sway.hipPosition = {0.17f, -0.19f, 0.45f}; break;
        default: sway.hipPosition = {0.2f, -0.22f, 0.58f}; break;
    }
    Object& model = WeaponModel::Build(view, stats.id, false);
    model.transform().SetLocalPosition({0.0f, 0.0f, back});
    // The flash and the muzzle point are children of the view, not of the model, so the model's
    // backward shift has to be added here too.
    const glm::vec3 muzzle = WeaponModel::Muzzle(stats.id) + glm::vec3(0.0f, 0.0f, back);
    if (stats.kind != WeaponKind::Melee && stats.kind != WeaponKind::Grenade) {
        gun.muzzleFlash = &muzzleflash::Build(view, muzzle, stats.kind == WeaponKind::Pistol ? 0.06f : 0.09f);
        Object& point = view.CreateChild("Muzzle");
        point.transform().SetLocalPosition(muzzle);
        gun.muzzlePoint = &point;
    }
    OnViewLayer(view);
    weapon.SetActive(false);
    return weapon;
}

}  // namespace

// Parts are made before whatever reads them: effects before the avatar, the motor before the lean
// point's height, controller and arsenal before the HUD. The pointers returned do not own anything
// and are good only while the scene's objects live.
FirstPersonPlayer BuildFirstPersonPlayer(platform::Scene& scene) {
    FirstPersonPlayer fp;

    Object& effects = scene.CreateObject("ImpactEffects");
    effects.AddComponent<ObjectPool>();
    effects.AddComponent<PositionalAudio>();
    fp.effects = &effects.AddComponent<ImpactEffects>();

    Object& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.layer = characterlayers::kPlayer;
    fp.player = &player;
    auto& avatar = player.AddComponent<PlayerAvatar>();
    avatar.impactEffects = fp.effects;
    player.AddComponent<PlayerInput>();
    auto& body = player.AddComponent<platform::CharacterBody>();
    body.radius = 0.35f;
    body.height = 1.8f;
    // Half the height, so the body runs from 0 to 1.8 above the player's origin.
    body.center = {0.0f, 0.9f, 0.0f};
    body.stepOffset = 0.35f;
    auto& motor = player.AddComponent<PlayerMotor>();
    motor.capsule = &body;

    Object& lean = player.CreateChild("LeanPoint");
    lean.layer = characterlayers::kPlayer;
    // Eye height, read from the motor so the two agree. The camera is a child of this object, so
    // moving it carries the eye and the weapons along.
    lean.transform().SetLocalPosition({0.0f, motor.standingHeight - motor.eyeBelowTop, 0.0f});
    auto& leanCollider = lean.AddComponent<platform::SphereCollider>();
    leanCollider.radius = 0.22f;
    motor.leanPos = &lean;
    motor.leanCol = &leanCollider;

    Object& camera = lean.CreateChild("Main Camera");
    camera.tag = "MainCamera";
    fp.camera = &camera;
    auto& eye = camera.AddComponent<platform::Camera>();
    eye.fieldOfView = 62.0f;
    eye.nearClipPlane = 0.05f;
    eye.farClipPlane = 900.0f;
    // The complement of the view camera's mask below, so no layer is drawn by both cameras.
    eye.cullingMask = ~(1 << kViewModelLayer);
    camera.AddComponent<platform::AudioListener>();
    auto& controller = camera.AddComponent<CameraController>();
    controller.playerObj = &player;
    fp.controller = &controller;

    Object& viewCamera = camera.CreateChild("ViewCamera");
    auto& hands = viewCamera.AddComponent<platform::Camera>();
    hands.fieldOfView = 55.0f;
    hands.nearClipPlane = 0.01f;
    hands.farClipPlane = 10.0f;
    hands.depth = 1.0f;
    // Keeps the world's colours but drops its depth, so a gun reaching past a nearby wall is still
    // drawn in front of it.
    hands.clearFlags = platform::CameraClear::DepthOnly;
    hands.cullingMask = 1 << kViewModelLayer;
    hands.fillLight = {0.8f, 0.77f, 0.72f};
    controller.viewCamera = &hands;

    // Weapons and ViewCamera both hang from the main camera with no offset set here, which lets
    // BuildWeapon treat its positions as distances from the eye.
    Object& weapons = camera.CreateChild("Weapons");
    fp.weapons = &weapons;
    controller.weaponObj = &weapons;
    auto& arsenal = weapons.AddComponent<PlayerArsenal>();
    fp.arsenal = &arsenal;
    // weaponOrder follows catalogue order and carried runs parallel to it, one flag per weapon.
    // The position constants below index both, so this order must not change.
    for (const WeaponStats& stats : WeaponCatalogue::All()) {
        Object& w = BuildWeapon(weapons, stats);
        arsenal.weaponOrder.emplace_back(&w);
        if (stats.kind == WeaponKind::Grenade) fp.grenade = &w;
    }
    arsenal.carried.assign(arsenal.weaponOrder.size(), 0);
    for (int always : {WeaponCatalogue::kKnife, WeaponCatalogue::kSidearm, WeaponCatalogue::kGrenade})
        arsenal.carried[static_cast<std::size_t>(always)] = 1;
    arsenal.firstWeapon = WeaponCatalogue::kSidearm;
    arsenal.grenadePosition = WeaponCatalogue::kGrenade;

    BuildHud(scene, fp, avatar);
    player.SetActive(false);  // the objectives tracker switches it on at its start point
    return fp;
}

// Null buttons are skipped, and a player without arsenal or controller gets no bindings at all.
// Call it once per player: another call would add a second set of panel buttons and append the
// arracontrols entries again.
void HookPlayerControls(const FirstPersonPlayer& fp, const PlayerControls& controls) {
    if (!fp.arsenal || !fp.controller) return;
    PlayerArsenal& arsenal = *fp.arsenal;
    if (controls.zoomButton) uibuild::Bind(*controls.zoomButton, *fp.controller, "ToggleZoom");
    if (controls.fireButton) uibuild::Bind(*controls.fireButton, arsenal, "FireCurrent");
    if (controls.grenadeButton && fp.grenade)
        if (Firearm* grenades = fp.grenade->GetComponent<Firearm>()) uibuild::Bind(*controls.grenadeButton, *grenades, "Throw");
    // Matched to enemyGunButtons by index, so the caller's list must keep this order. A null entry
    // still holds its place, and entries after the third are ignored.
    const char* enemyGunOps[] = {"SelectM4", "SelectMP5", "SelectAK47"};
    for (std::size_t i = 0; i < controls.enemyGunButtons.size() && i < 3; ++i)
        if (Object* b = controls.enemyGunButtons[i]) uibuild::Bind(*b, arsenal, enemyGunOps[i]);
    if (Object* panel = controls.selectionPanel) {
        arsenal.selectionPanel = panel;
        // A row of numbered buttons for the weapons carried from the start, then the gun buttons.
        int column = 0;
        // Places four buttons to a row by counting its own calls. Column 3 lands at x = 95 + 510 =
        // 605, y = 50; column 4 wraps to x = 95, y = -25, because column / 4 is an integer
        // division.
        auto button = [&](const std::string& name, const std::string& label) -> Object& {
            Object& b = uibuild::Button(*panel, name, label, {0.0f, 0.5f}, {150, 56},
                                        {95.0f + 170.0f * static_cast<float>(column % 4), 50.0f - 75.0f * (column / 4)});
            ++column;
            return b;
        };
        for (int position : {WeaponCatalogue::kKnife, WeaponCatalogue::kSidearm}) {
            const WeaponStats* stats = WeaponCatalogue::AtPosition(position);
            // The object name uses the catalogue position, the label the place in the row. The
            // label is built before button() raises column, so the two read 1 and 2.
            uibuild::Bind(button("Weapon" + std::to_string(position), std::to_string(column + 1) + " " +
                                 std::string(stats ? stats->name : "")),
                          arsenal, "changeCurrentWeapon", {platform::Value(position)});
        }
        uibuild::Bind(button("MainWeaponButton", "MAIN GUN"), arsenal, "SelectMainWeapon");
        uibuild::Bind(button("M4PanelButton", "M4"), arsenal, "SelectM4");
        uibuild::Bind(button("MP5PanelButton", "MP5"), arsenal, "SelectMP5");
        uibuild::Bind(button("AK47PanelButton", "AK47"), arsenal, "SelectAK47");
    }
    // Outside the panel branch, so these are registered even without a selection panel.
    for (Object* c : controls.hiddenWithPanel)
        if (c) arsenal.arracontrols.emplace_back(c);
}

}  // namespace playerbuild
