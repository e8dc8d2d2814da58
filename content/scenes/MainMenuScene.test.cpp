/*
 * Loads the built main menu scene through the engine, steps it a few frames at a fixed 1/30 s,
 * then finds objects by their path and checks layout, volume, ads and the shop's guns. The fixture
 * installs the game hooks and the build list, which each test needs before it can look up the
 * scene's index. Tests reach later screens through the menu's own singletons, so a frame has to
 * run before those are used. Screen size, preferences, listener volume and the installed mediation
 * are shared by the whole process, so the fixture or the test that changes them puts them back.
 */
#include "content/GameContent.h"
#include "content/scenes/FrontScenes.h"

#include "game/ads/VoltaroAds.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/MMainMenu.h"
#include "platform/ads/DesktopMediation.h"
#include "platform/ads/NullMediation.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using platform::Engine;
using platform::Object;
using platform::ui::RectTransform;
using platform::ui::UiRect;

namespace {

// The comparisons are strict: a rectangle from x 0 to 100 and one starting at x 100 give 100 <
// 100, which is false, so they do not overlap. A zero-width rectangle strictly inside another
// still counts as overlapping.
bool Overlap(const UiRect& a, const UiRect& b) {
    // Shared borders do not count: two widgets may sit edge to edge.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Walks depth first and adds a parent before its children. It does not ask whether an object is
// active, so buttons on screens that are hidden at the moment are collected too.
void CollectButtons(Object& o, std::vector<Object*>& out) {
    if (o.GetComponent<platform::ui::Button>()) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) CollectButtons(*o.GetChild(i), out);
}

// The reset member is built before the constructor's body runs and destroyed after the
// destructor's body, so it encloses the rest of the setup and cleanup.
struct MainMenuLayout : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    MainMenuLayout() {
        platform::Prefs::Close();
        content::InstallGameHooks();
        Engine::Get().SetBuildList(content::BuildList());
    }
    ~MainMenuLayout() override {
        // Two tests end their loops on 1024x768; without this the next test would start with that
        // 4:3 layout.
        platform::ui::Canvas::SetScreenSize(1280, 720);
        platform::Prefs::Close();
    }
};

// A banner ad shows at the bottom edge's centre on every menu screen: no button of the menu, on
// any of its screens, may lie under it, on a 16:9 screen, a phone's wider one and a 4:3 one.
TEST_F(MainMenuLayout, NoButtonLiesUnderTheBanner) {
    struct Size {
        int width, height;
    };
    // The first two sizes share one shape at different pixel counts, which catches offsets that do
    // not scale; the others have ratios of about 2.22 and 1.33.
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{2400, 1080}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        platform::ui::Canvas::SetScreenSize(size.width, size.height);
        Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf(scenes::kMainMenuSceneName));
        for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0f / 30.0f);

        platform::DesktopMediationConfig config;
        config.houseAds = {{"com.maker.one", "One", ""}};
        platform::DesktopMediation mediation(config);
        mediation.Initialize(true);
        mediation.ShowBanner(1);
        Object* ads = nullptr;  // kept across scenes
        // The banner's canvas lives among the kept scene's roots, so a path lookup in the active
        // scene would not find it.
        for (auto& r : Engine::Get().keptScene().roots())
            if (r->name == platform::DesktopMediation::kCanvasName) ads = r.get();
        ASSERT_NE(ads, nullptr);
        Object* banner = ads->FindChild("Banner");
        ASSERT_NE(banner, nullptr);
        const UiRect bannerRect = RectTransform::GeometryOf(*banner).ScreenRect();
        // A collapsed banner rectangle would let the overlap checks below pass without proving
        // much.
        ASSERT_GT(bannerRect.width, 100.0f);

        Object* canvas = Engine::Get().activeScene().FindPath("Canvas");
        ASSERT_NE(canvas, nullptr);
        std::vector<Object*> buttons;
        CollectButtons(*canvas, buttons);
        // Guards against a walk that finds few or no buttons, where the loop below would pass with
        // nothing checked.
        EXPECT_GT(buttons.size(), 50u);
        for (Object* b : buttons) {
            const UiRect r = RectTransform::GeometryOf(*b).ScreenRect();
            EXPECT_FALSE(Overlap(r, bannerRect)) << b->path() << " at " << r.x << "," << r.y << " " << r.width << "x"
                                                 << r.height;
        }
        // Each pass starts from a fresh engine, and the build list is set again because the next
        // pass looks the scene up by name.
        Engine::Get().Reset();
        Engine::Get().SetBuildList(content::BuildList());
    }
}

// The volume a player saved is the one the menu plays on every screen: opening the weapon shop
// keeps it, and the settings slider shows that same value.
TEST_F(MainMenuLayout, TheSavedVolumeHoldsWhenTheShopOpens) {
    platform::Prefs::SetFloat("Volume", 0.3f);
    // Starts the listener away from the saved 0.3, so the check after loading passes only if the
    // menu applied the saved value.
    platform::AudioListener::SetVolume(1.0f);
    Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf(scenes::kMainMenuSceneName));
    for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0f / 30.0f);
    EXPECT_NEAR(platform::AudioListener::volume(), 0.3f, 1e-4f);
    ASSERT_NE(MMainMenu::Instance.get(), nullptr);
    MMainMenu::Instance->PlayButton();
    for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.0f / 30.0f);
    ASSERT_NE(GunSelection::instance.get(), nullptr) << "the shop ran";
    EXPECT_NEAR(platform::AudioListener::volume(), 0.3f, 1e-4f);
    MMainMenu::Instance->EnableSettingPanel();
    Engine::Get().Frame(1.0f / 30.0f);
    Object* slider = Engine::Get().activeScene().FindPath("Canvas/SettingPen/Card/VolumeSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->GetComponent<platform::ui::Slider>()->value(), platform::AudioListener::volume(), 1e-4f);
    platform::Prefs::DeleteKey("Volume");
    platform::AudioListener::SetVolume(1.0f);
}

// The home screen's first frame is drawn before the promotion icon's first run: the icon is built
// as it stands until a picture arrives, drawing nothing, with no close button.
TEST_F(MainMenuLayout, ThePromotionIconDrawsNothingBeforeItHasAPicture) {
    // No frame is stepped after the load: the checks must see the icon as the builder left it,
    // before any component has run.
    Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf(scenes::kMainMenuSceneName));
    Object* icon = Engine::Get().activeScene().FindPath("Canvas/MainmenuPanel/MiniAdIcon");
    ASSERT_NE(icon, nullptr);
    for (Object* part : {icon, icon->FindChild("Next")}) {
        ASSERT_NE(part, nullptr);
        // Either no image at all or a disabled one counts as drawing nothing.
        const auto* image = part->GetComponent<platform::ui::Image>();
        EXPECT_TRUE(image == nullptr || !image->enabled()) << part->path();
    }
    ASSERT_NE(icon->FindChild("Close"), nullptr);
    EXPECT_FALSE(icon->FindChild("Close")->activeInHierarchy());
}

// A new player meets the level grid before any mission: no interstitial covers it then; once a
// mission has been played the level selection shows its interstitial again.
TEST_F(MainMenuLayout, NoInterstitialCoversTheLevelGridBeforeTheFirstMission) {
    // The pass without a mission must come first, because the second one writes the preference
    // that marks a mission as played.
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "after a mission" : "before any mission");
        auto backend = std::make_unique<platform::NullMediation>();
        // The reference is taken before ownership moves to Install; the object itself stays where
        // it is, so its recorded calls can still be read.
        platform::NullMediation& mediation = *backend;
        platform::Mediation::Install(std::move(backend));
        if (played) platform::Prefs::SetInt("koibhi", 1);
        Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf(scenes::kMainMenuSceneName));
        // The menu is loaded directly, without the first scene that normally sets up the ad
        // object, so the test adds one.
        Engine::Get().activeScene().CreateObject("Ads").AddComponent<VoltaroAds>();
        for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0f / 30.0f);
        MMainMenu::Instance->PlayButton();
        Engine::Get().Frame(1.0f / 30.0f);
        // Drops the calls made while loading and opening the shop, so the counts below cover only
        // the opening of the level panel.
        mediation.calls.clear();
        Object* levels = Engine::Get().activeScene().FindPath("Canvas/Gunselection/LevelPanel");
        ASSERT_NE(levels, nullptr);
        levels->SetActive(true);
        Engine::Get().Frame(1.0f / 30.0f);
        // Matches the start of each recorded call, so an interstitial counts whatever arguments
        // follow its name.
        const auto interstitials =
            std::count_if(mediation.calls.begin(), mediation.calls.end(),
                          [](const std::string& c) { return c.rfind("ShowInterstitial", 0) == 0; });
        EXPECT_EQ(interstitials, played ? 1 : 0);
        EXPECT_NE(std::find(mediation.calls.begin(), mediation.calls.end(), "ShowBanner 4"), mediation.calls.end())
            << "the banner shows either way";
    }
    platform::Mediation::Reset();
}

// Each gun of the shop fits its view while the stand turns it, at every screen shape: every corner
// of every part lies inside the view camera's rectangle, and the arrows beside the view stay off it.
TEST_F(MainMenuLayout, EveryShopGunFitsItsViewAllTheWayRound) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{2400, 1080}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        platform::ui::Canvas::SetScreenSize(size.width, size.height);
        Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf(scenes::kMainMenuSceneName));
        for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0f / 30.0f);
        MMainMenu::Instance->PlayButton();
        for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0f / 30.0f);
        platform::Scene& scene = Engine::Get().activeScene();
        Object* viewport = scene.FindPath("Canvas/Gunselection/gunholdpanel/GunView/Viewport");
        Object* cameraObject = scene.FindPath("GunCamera");
        Object* stand = scene.FindPath("GunStand");
        ASSERT_TRUE(viewport && cameraObject && stand);
        const UiRect view = RectTransform::GeometryOf(*viewport).ScreenRect();
        for (const char* arrow : {"LeftButton", "RightButton"}) {
            Object* button = scene.FindPath(std::string("Canvas/Gunselection/gunholdpanel/") + arrow);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(Overlap(RectTransform::GeometryOf(*button).ScreenRect(), view)) << arrow;
        }
        const auto* camera = cameraObject->GetComponent<platform::Camera>();
        ASSERT_TRUE(camera && camera->enabled()) << "the view camera draws while the shop shows";
        GunSelection* shop = GunSelection::instance.get();
        ASSERT_NE(shop, nullptr);
        for (int gun = 0; gun < static_cast<int>(shop->GunList.size()); ++gun) {
            shop->SelectGun(gun);
            // Turns the stand by hand in 24 steps, 0 to 345 degrees, with no frame between them,
            // so nothing else moves it before the corners are measured.
            for (int yaw = 0; yaw < 360; yaw += 15) {
                stand->transform().SetLocalEulerAngles({0.0f, float(yaw), 0.0f});
                float worst = 0.0f; // how far the furthest corner reaches past the view's edge
                for (const auto* filter : shop->GunList[gun]->GetComponentsInChildren<platform::MeshFilter>()) {
                    if (!filter->mesh) continue;
                    // The corners of the mesh's bounding box enclose all of its vertices, so if
                    // they fit the view the mesh does too.
                    const glm::vec3 lo = filter->mesh->BoundsMin(), hi = filter->mesh->BoundsMax();
                    for (int c = 0; c < 8; ++c) {
                        // The three bits of c pick low or high on x, y and z: c = 5 gives hi.x,
                        // lo.y, hi.z.
                        const glm::vec3 local{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
                        const glm::vec3 world = filter->transform().localToWorldMatrix() * glm::vec4(local, 1.0f);
                        const glm::vec3 v = camera->WorldToViewportPoint(world);
                        // A point behind the camera can still project into the 0 to 1 range, so
                        // depth is checked before the edges.
                        ASSERT_GT(v.z, 0.0f);
                        // The view spans 0 to 1 on both axes. A corner at x 1.02 gives 0.02, one
                        // at x 0.3 gives only negative terms and leaves worst at 0, so any
                        // positive result means a corner is outside.
                        worst = std::max({worst, -v.x, v.x - 1.0f, -v.y, v.y - 1.0f});
                    }
                }
                EXPECT_LE(worst, 0.0f) << "gun " << gun << " at " << yaw << " degrees reaches out of its view";
            }
        }
        Engine::Get().Reset();
        Engine::Get().SetBuildList(content::BuildList());
    }
}

} // namespace
