/*
 * Drives the desktop ad backend inside a running engine with two small scenes, a URL opener that
 * records what it is asked to open, and icon files in a temporary folder. Tests build their own
 * backend from the fixture's config, call it, then look the objects up by name and press buttons
 * through onClick. Engine and App are process-wide, so the fixture resets both before and after
 * each test.
 */
#include "platform/ads/DesktopMediation.h"

#include "platform/ads/internal/HouseAdPanel.h"
#include "platform/app/App.h"
#include "platform/app/UrlOpener.h"
#include "platform/render/Image.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TempFolder.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

class DesktopMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // Index 0 is loaded at the start and has a canvas; index 1 is empty and serves as the
        // scene to switch to.
        Engine::Get().SetBuildList({{"Menu", [](Scene& s) { ui::UiFactory::CreateCanvas(s, "Canvas"); }}, {"Other", [](Scene&) {}}});
        Engine::Get().LoadSceneNow(0);
        App::Reset();
        auto opener = std::make_unique<NullUrlOpener>();
        // The raw pointer is taken before ownership moves to App; it is for use within the test
        // body, ahead of the App::Reset in TearDown.
        urls = opener.get();
        App::SetUrlOpener(std::move(opener));
        Image icon(8, 8, Color(0.2f, 0.8f, 0.3f, 1.0f));
        icon.SavePng((folder.path() / "one.png").string());
        std::filesystem::path bad = folder.path() / "bad.png";
        // The name says PNG but the content is text, so loading fails and the second ad has no
        // icon. The temporary stream closes at the end of the statement, which puts the text on
        // disk.
        std::ofstream(bad) << "not a png";
        config.houseAds = {{"com.maker.one", "One", (folder.path() / "one.png").string()},
                           {"com.maker.two", "Two", bad.string()}};
        config.ownPackage = "com.maker.game";
        config.developer = "Maker Games";
    }
    void TearDown() override {
        Engine::Get().Reset();
        App::Reset();
    }
    // `path` is relative to the ad canvas. Null means either that no canvas was kept or that it
    // has no such child.
    Object* Kept(const std::string& path) {
        Object* c = nullptr;
        for (auto& r : Engine::Get().keptScene().roots())
            if (r->name == DesktopMediation::kCanvasName) c = r.get();
        return c ? c->FindChild(path) : nullptr;
    }

    platform::testing::TempFolder folder{"mediation"};
    DesktopMediationConfig config;
    NullUrlOpener* urls = nullptr;
};

TEST_F(DesktopMediationTest, RefusesCallsBeforeInitialisingAndUnknownPlacements) {
    DesktopMediation m(config);
    EXPECT_THROW(m.ShowBanner(0), std::logic_error);
    EXPECT_THROW(m.HideBanner(), std::logic_error);
    m.Initialize(true);
    EXPECT_TRUE(m.userConsent());
    EXPECT_THROW(m.ShowBanner(-1), std::out_of_range);
    EXPECT_THROW(m.ShowInterstitial(Mediation::kPlacements), std::out_of_range);
    // A plain object has no RectTransform, which is what ShowIconAd tests for.
    Object& world = CreateObject("NotUi");
    EXPECT_THROW(m.ShowIconAd(world, 0), std::invalid_argument);
}

TEST_F(DesktopMediationTest, BannersRotateThroughTheHouseAdsAndSurviveSceneLoads) {
    DesktopMediation m(config);
    m.Initialize(false);
    m.ShowBanner(0);
    Object* banner = Kept("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(banner->FindChild("Title")->GetComponent<ui::Text>()->text, "One");
    EXPECT_FALSE(banner->FindChild("Icon")->GetComponent<ui::Image>()->sprite.empty());
    // Another placement index, yet the next ad in the list: the rotation counts shows, not
    // placements.
    m.ShowBanner(3);
    EXPECT_EQ(banner->FindChild("Title")->GetComponent<ui::Text>()->text, "Two");
    // An icon that cannot be read shows a plain tile, not an error.
    EXPECT_TRUE(banner->FindChild("Icon")->GetComponent<ui::Image>()->sprite.empty());
    // Goes through the binding to HouseAdPanel::Open, so it also checks that the refill changed
    // packageId along with the title.
    banner->FindChild("Install")->GetComponent<ui::Button>()->onClick.Invoke();
    ASSERT_EQ(urls->opened.size(), 1u);
    EXPECT_NE(urls->opened[0].find("details?id=com.maker.two"), std::string::npos);

    Engine::Get().LoadSceneNow(1);
    // The same address shows that the banner was kept, not rebuilt after the load.
    ASSERT_EQ(Kept("Banner"), banner);
    m.HideBanner();
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(DesktopMediationTest, InterstitialCoversTheScreenUntilClosed) {
    DesktopMediation m(config);
    m.Initialize(true);
    m.ShowInterstitial(2);
    Object* screen = Kept("Interstitial");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeSelf());
    screen->FindChild("Card/Close")->GetComponent<ui::Button>()->onClick.Invoke();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(urls->opened.empty());
    // The default gap of 0 lets a second interstitial follow at once, on the same screen object.
    m.ShowInterstitial(2);
    EXPECT_TRUE(screen->activeSelf());
    screen->FindChild("Card/Get")->GetComponent<ui::Button>()->onClick.Invoke();
    ASSERT_EQ(urls->opened.size(), 1u);
}

TEST_F(DesktopMediationTest, IconAdsFillTheirObjectAndGoAway) {
    DesktopMediation m(config);
    m.Initialize(true);
    Object& canvas = *Engine::Get().activeScene().FindPath("Canvas");
    Object& slot = ui::UiFactory::CreatePanel(canvas, "IconSlot");
    slot.AddComponent<ui::RectTransform>();
    m.ShowIconAd(slot, 1);
    ASSERT_NE(slot.FindChild(DesktopMediation::kIconAdName), nullptr);
    EXPECT_EQ(slot.FindChild(DesktopMediation::kIconAdName)->GetComponent<HouseAdPanel>()->packageId, "com.maker.one");
    m.RemoveIconAd(slot, 1);
    // Destruction is not awaited by RemoveIconAd; running a frame lets it take effect before the
    // lookup.
    Engine::Get().Frame(1.0f / 30.0f);
    EXPECT_EQ(slot.FindChild(DesktopMediation::kIconAdName), nullptr);
}

TEST_F(DesktopMediationTest, StorePagesAndAnEmptyListShowNothing) {
    DesktopMediation m(config);
    // No Initialize on this backend: the links are built from the config alone.
    EXPECT_EQ(m.RateUsUrl(), "market://details?id=com.maker.game");
    EXPECT_EQ(m.MoreAppsUrl(), "market://search?q=pub:Maker Games");
    DesktopMediation empty(DesktopMediationConfig{});
    empty.Initialize(true);
    // With no ads the call returns before Canvas() is reached, so not even an empty canvas is
    // kept.
    empty.ShowBanner(0);
    empty.ShowInterstitial(0);
    EXPECT_EQ(Kept("Banner"), nullptr);
    EXPECT_EQ(Kept("Interstitial"), nullptr);
}

}  // namespace

namespace {

TEST_F(DesktopMediationTest, InterstitialsKeepTheirGap) {
    // Must be set before the backend is constructed, as it takes the config by value.
    config.interstitialGap = 60.0f;
    DesktopMediation m(config);
    m.Initialize(true);
    platform::Time::Reset();
    m.ShowInterstitial(1); // too early in the run
    EXPECT_EQ(Kept("Interstitial"), nullptr);
    // 61 * 30 = 1830 frames of 1/30 s advance the clock by about 61 s, just past the 60 s gap.
    for (int i = 0; i < 61 * 30; ++i) Engine::Get().Frame(1.0f / 30.0f);
    m.ShowInterstitial(1);
    ASSERT_NE(Kept("Interstitial"), nullptr);
    // Switched off by hand so that a refused request can be told from a granted one, which would
    // switch it on again.
    Kept("Interstitial")->SetActive(false);
    m.ShowInterstitial(1); // right after the last one
    EXPECT_FALSE(Kept("Interstitial")->activeSelf());
}

} // namespace
