#include "content/GameContent.h"
#include "content/scenes/FrontScenes.h"

#include "game/ads/VoltaroAds.h"
#include "game/frontend/GunSelection.h"
#include "game/frontend/MMainMenu.h"
#include "platform/ads/DesktopMediation.h"
#include "platform/ads/NullMediation.h"
#include "platform/audio/AudioListener.h"
#include "platform/prefs/Prefs.h"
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

bool Overlap(const UiRect& a, const UiRect& b) {
    // Shared borders do not count: two widgets may sit edge to edge.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void CollectButtons(Object& o, std::vector<Object*>& out) {
    if (o.GetComponent<platform::ui::Button>()) out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) CollectButtons(*o.GetChild(i), out);
}

struct MainMenuLayout : ::testing::Test {
    platform::testing::EngineFixtureReset reset;
    MainMenuLayout() {
        platform::Prefs::Close();
        content::InstallGameHooks();
        Engine::Get().SetBuildList(content::BuildList());
    }
    ~MainMenuLayout() override {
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
        for (auto& r : Engine::Get().keptScene().roots())
            if (r->name == platform::DesktopMediation::kCanvasName) ads = r.get();
        ASSERT_NE(ads, nullptr);
        Object* banner = ads->FindChild("Banner");
        ASSERT_NE(banner, nullptr);
        const UiRect bannerRect = RectTransform::GeometryOf(*banner).ScreenRect();
        ASSERT_GT(bannerRect.width, 100.0f);

        Object* canvas = Engine::Get().activeScene().FindPath("Canvas");
        ASSERT_NE(canvas, nullptr);
        std::vector<Object*> buttons;
        CollectButtons(*canvas, buttons);
        EXPECT_GT(buttons.size(), 50u);
        for (Object* b : buttons) {
            const UiRect r = RectTransform::GeometryOf(*b).ScreenRect();
            EXPECT_FALSE(Overlap(r, bannerRect)) << b->path() << " at " << r.x << "," << r.y << " " << r.width << "x"
                                                 << r.height;
        }
        Engine::Get().Reset();
        Engine::Get().SetBuildList(content::BuildList());
    }
}

// The volume a player saved is the one the menu plays on every screen: opening the weapon shop
// keeps it, and the settings slider shows that same value.
TEST_F(MainMenuLayout, TheSavedVolumeHoldsWhenTheShopOpens) {
    platform::Prefs::SetFloat("Volume", 0.3f);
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
    Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf(scenes::kMainMenuSceneName));
    Object* icon = Engine::Get().activeScene().FindPath("Canvas/MainmenuPanel/MiniAdIcon");
    ASSERT_NE(icon, nullptr);
    for (Object* part : {icon, icon->FindChild("Next")}) {
        ASSERT_NE(part, nullptr);
        const auto* image = part->GetComponent<platform::ui::Image>();
        EXPECT_TRUE(image == nullptr || !image->enabled()) << part->path();
    }
    ASSERT_NE(icon->FindChild("Close"), nullptr);
    EXPECT_FALSE(icon->FindChild("Close")->activeInHierarchy());
}

// A new player meets the level grid before any mission: no interstitial covers it then; once a
// mission has been played the level selection shows its interstitial again.
TEST_F(MainMenuLayout, NoInterstitialCoversTheLevelGridBeforeTheFirstMission) {
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "after a mission" : "before any mission");
        auto backend = std::make_unique<platform::NullMediation>();
        platform::NullMediation& mediation = *backend;
        platform::Mediation::Install(std::move(backend));
        if (played) platform::Prefs::SetInt("koibhi", 1);
        Engine::Get().LoadSceneNow(Engine::Get().BuildIndexOf(scenes::kMainMenuSceneName));
        Engine::Get().activeScene().CreateObject("Ads").AddComponent<VoltaroAds>();
        for (int i = 0; i < 2; ++i) Engine::Get().Frame(1.0f / 30.0f);
        MMainMenu::Instance->PlayButton();
        Engine::Get().Frame(1.0f / 30.0f);
        mediation.calls.clear();
        Object* levels = Engine::Get().activeScene().FindPath("Canvas/Gunselection/LevelPanel");
        ASSERT_NE(levels, nullptr);
        levels->SetActive(true);
        Engine::Get().Frame(1.0f / 30.0f);
        const auto interstitials = std::count_if(mediation.calls.begin(), mediation.calls.end(), [](const std::string& c) {
            return c.rfind("ShowInterstitial", 0) == 0;
        });
        EXPECT_EQ(interstitials, played ? 1 : 0);
        EXPECT_NE(std::find(mediation.calls.begin(), mediation.calls.end(), "ShowBanner 4"), mediation.calls.end())
            << "the banner shows either way";
    }
    platform::Mediation::Reset();
}

} // namespace
