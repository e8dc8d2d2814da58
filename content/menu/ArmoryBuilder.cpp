#include "content/menu/ArmoryBuilder.h"

#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/GunTurntable.h"
#include "game/frontend/MMainMenu.h"
#include "game/frontend/ShopCatalogue.h"
#include "game/frontend/prefsenabled.h"
#include "kit/weapons/WeaponModel.h"
#include "platform/ads/DesktopMediation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/WorldBounds.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using namespace menubuild;
using platform::Color;
using platform::PrimitiveType;
using platform::Value;

namespace {

// The height kept free above the bottom edge where a banner ad shows, with a little air.
constexpr float kBannerBand = platform::DesktopMediation::kBannerHeight + 10.0f;
constexpr glm::vec3 kGunStage{60.0f, 0.0f, 0.0f};
// End-to-end lengths of the shop's gun models on the turntable, in world units.
constexpr float kLongGunLength = 1.35f;
constexpr float kHandgunLength = 0.8f;
constexpr float kGunDepth = 0.45f; // most top-to-bottom size
// Height of the guns' centres above the stand, which holds the plate 0.3 below.
constexpr float kGunHeight = -0.08f;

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

} // namespace

void BuildArmory(MenuBuild& build) {
    platform::Scene& scene = build.scene;
    MMainMenu& menu = *build.menu;
    Object& canvas = *build.canvas;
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
    std::string shownPrice = "$";
    shownPrice += std::to_string(guns[static_cast<std::size_t>(shown)].price);
    shop.GunPrice = &menuui::Caption(priceTag, "GunPrice", shownPrice, {1.0f, 0.5f}, {120, 44}, {-14, 0}, 26,
                                     ui::TextAnchor::MiddleRight, pal::kAccent, true);
    shop.price = &priceTag;
    Object& balance = menuui::Box(hold, "Balance", {0.5f, 0.5f}, {240, 56}, {-170, -146}, {0, 0, 0, 0.6f});
    menuui::Caption(balance, "Caption", "BALANCE", {0.0f, 0.5f}, {100, 40}, {14, 0}, 15, ui::TextAnchor::MiddleLeft,
                    pal::kMuted, true);
    shop.totalEarningTxt = &menuui::Caption(balance, "totalEarningTxt", "$ " + Money(build.funds), {1.0f, 0.5f},
                                            {140, 44}, {-14, 0}, 24, ui::TextAnchor::MiddleRight, pal::kText, true);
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
    build.shopScreen = &shopScreen;
    build.shop = &shop;
    build.counter = &counter;
    build.hold = &hold;
    build.turntable = &turntable;

    // PLAY on the home screen opens the armory.
    Object& playButton = *build.playButton;
    OnClickShow(playButton, hold, true);
    OnClick(playButton, menu, "PlayButton");
    OnClick(playButton, turntable, "ShowActiveGun");
}
