/*
 * Checks the ad placement components against a recording mediation service. The fixture builds a
 * scene with the flag holder, the ad manager and a canvas, and each test then switches screens on
 * and off and compares the recorded calls in exact order. Reading the record also empties it, so
 * each comparison covers just the actions since the last one. ShowSmartBanner appears in the
 * record as two entries, HideBanner and ShowBanner with the index.
 */
#include "game/ads/AdsTestWorld.h"

#include "game/ads/BannerOff.h"
#include "game/ads/LoadingAd.h"
#include "game/ads/MoreGames.h"
#include "game/ads/PanelAds.h"
#include "game/ads/PrivacyPolicyAd.h"
#include "game/ads/RateUS.h"
#include "game/ads/SelectionSceneAds.h"
#include "game/ads/ShowSmartBanner.h"
#include "game/ads/SwapIcon.h"
#include "game/ads/VoltaroIconAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"

using namespace adstest;

namespace {

// Starts each test with an initialised manager, consent given, ads not removed and an empty call
// record.
class Placements : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        Load([](platform::Scene& s) {
            platform::Object& sdk = s.CreateObject("Sdk");
            sdk.AddComponent<PlayerPrefManager>();
            sdk.AddComponent<VoltaroAds>().userConsent = true;
            platform::ui::UiFactory::CreateCanvas(s, "Canvas");
        });
        // One frame lets the manager's OnStart run; its Initialize and HideBanner entries are then
        // dropped so they do not show up in the tests' expectations.
        Step(kFrame);
        mediation->calls.clear();
    }
    // A switched-off screen under the canvas carrying component T.
    template <class T>
    T& Screen(const std::string& name) {
        platform::Object& canvas = *platform::Engine::Get().activeScene().FindPath("Canvas");
        platform::Object& o = platform::ui::UiFactory::CreatePanel(canvas, name);
        o.AddComponent<platform::ui::RectTransform>();
        // Switched off before T is added, so a test can set the indices first and OnEnable runs
        // when the test activates the object.
        o.SetActive(false);
        return o.AddComponent<T>();
    }
    // Returns the record and empties it. A test that skips this call carries its earlier entries
    // into the next comparison.
    std::vector<std::string> Calls() {
        auto c = mediation->calls;
        mediation->calls.clear();
        return c;
    }
    using Calls_ = std::vector<std::string>;
};

TEST_F(Placements, TheManagerInitialisesWithConsentAndIsOnePerRun) {
    Load([](platform::Scene& s) {
        s.CreateObject("Sdk").AddComponent<VoltaroAds>().userConsent = true;
        // Left without consent on purpose: the expected "Initialize 1" shows that the consenting
        // manager made the call, and its single appearance shows that the duplicate did not.
        s.CreateObject("Second").AddComponent<VoltaroAds>();
    });
    // Gives the duplicate time to run for the first time and for its object to be destroyed.
    Step(kFrame * 2);
    EXPECT_EQ(Calls(), (Calls_{"Initialize 1", "HideBanner"}));
    EXPECT_EQ(platform::FindObjectsOfType<VoltaroAds>().size(), 1u);
    EXPECT_EQ(VoltaroAds::Instance()->object().name, "Sdk");
}

TEST_F(Placements, BackToMainMenuShowsTheInterstitialOnlyOnReturns) {
    auto& menu = Screen<BackToMainMenuAd>("Menu");
    menu.sceneIndex = 2;
    menu.object().SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"HideBanner", "ShowBanner 2"}));
    // The first opening showed just the banner. Closing adds no entry, so the interstitial
    // expected below comes from the second opening and precedes the banner.
    menu.object().SetActive(false);
    menu.object().SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"ShowInterstitial 2", "HideBanner", "ShowBanner 2"}));
    EXPECT_TRUE(BackToMainMenuAd::isBack);
}

TEST_F(Placements, ScreensAndPanelsShowAndHideTheirAds) {
    auto& panel = Screen<PanelAds>("Panel");
    // Different indices tell the two fields apart: opening uses 3 for banner and interstitial,
    // closing uses 1 for the banner.
    panel.PanelAdsIndex = 3;
    panel.SmartBannerIndex = 1;
    panel.object().SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"HideBanner", "ShowBanner 3", "ShowInterstitial 3"}));
    panel.object().SetActive(false);
    EXPECT_EQ(Calls(), (Calls_{"HideBanner", "ShowBanner 1"}));

    // The screens tested from here on stay enabled unless switched off, but add nothing later
    // because they request ads at the moment of enabling.
    auto& selection = Screen<SelectionSceneAds>("Levels");
    selection.sceneIndex = 4;
    selection.object().SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"ShowInterstitial 4", "HideBanner", "ShowBanner 4"}));

    auto& banner = Screen<ShowSmartBanner>("Shop");
    banner.sceneIndex = 5;
    banner.object().SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"HideBanner", "ShowBanner 5"}));

    auto& loading = Screen<LoadingAd>("Loading");
    loading.sceneIndex = 6;
    loading.object().SetActive(true);
    loading.object().SetActive(false);
    EXPECT_EQ(Calls(), (Calls_{"HideBanner", "ShowBanner 6", "HideBanner"}));

    // sceneIndex stays 0 to trigger the log message. The first HideBanner comes from opening; the
    // second belongs to the ShowSmartBanner call made on closing.
    auto& privacy = Screen<PrivacyPolicyAd>("Privacy");
    privacy.object().SetActive(true);
    EXPECT_TRUE(Logged("Add Scene Index in PrivacyPolicyAd"));
    privacy.object().SetActive(false);
    EXPECT_EQ(Calls(), (Calls_{"HideBanner", "HideBanner", "ShowBanner 0"}));
}

TEST_F(Placements, BannerOffHidesItsObjectsWhileEnabled) {
    auto& off = Screen<BannerOff>("Popup");
    platform::Object& a = platform::CreateObject("BannerA");
    platform::Object& b = platform::CreateObject("BannerB");
    // Both objects start active, so the checks show them going off with the popup's opening and
    // coming back with its closing.
    off.bannerad = {&a, &b};
    off.object().SetActive(true);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    off.object().SetActive(false);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

TEST_F(Placements, IconAdsRenewAndSwapIconsBlinkInScaledTime) {
    auto& icon = Screen<VoltaroIconAd>("IconAd");
    icon.sceneIndex = 7;
    icon.object().SetActive(true);
    EXPECT_EQ(Calls(), (Calls_{"ShowIconAd IconAd 7"}));
    // The icon is removed at 8.0 s and shown again at 8.5 s, so 8.6 s covers exactly one renewal.
    Step(8.6f);
    EXPECT_EQ(Calls(), (Calls_{"RemoveIconAd IconAd 7", "ShowIconAd IconAd 7"}));
    platform::Time::SetTimeScale(0.0f);
    // Longer than a full 8.5 s renewal, so an empty record means the wait follows the time scale.
    Step(9.0f);
    EXPECT_TRUE(Calls().empty()); // frozen with the game
    platform::Time::SetTimeScale(1.0f);
    icon.object().SetActive(false);
    EXPECT_EQ(Calls(), (Calls_{"RemoveIconAd IconAd 7"}));

    auto& swap = Screen<SwapIcon>("Swap");
    platform::Object& child = swap.object().CreateChild("Face");
    swap.object().SetActive(true);
    // Just past the 6.0 s switch-off; the next 0.5 s reaches 6.6 s, past the switch-on at 6.5 s.
    Step(6.1f);
    EXPECT_FALSE(child.activeSelf());
    Step(0.5f);
    EXPECT_TRUE(child.activeSelf());
    mediation->hideAds = true;
    // The hide setting is read in OnEnable, so the object has to be switched off and on for it to
    // take effect.
    swap.object().SetActive(false);
    swap.object().SetActive(true);
    EXPECT_FALSE(swap.object().activeSelf());
}

TEST_F(Placements, StoreButtonsGoThroughTheManager) {
    platform::Object& canvas = *platform::Engine::Get().activeScene().FindPath("Canvas");
    auto& more = platform::ui::UiFactory::CreateButton(canvas, "More", {});
    more.object().AddComponent<MoreGames>();
    auto& rate = platform::ui::UiFactory::CreateButton(canvas, "Rate", {});
    rate.object().AddComponent<RateUS>();
    // RateUS adds its click listener in OnStart, so a frame must pass before the clicks.
    Step(kFrame);
    more.onClick.Invoke();
    rate.onClick.Invoke();
    // The click order fixes the positions: the more-apps address is first, the rating address
    // second.
    ASSERT_EQ(urls->opened.size(), 2u);
    EXPECT_NE(urls->opened[0].find("search?q=pub:null"), std::string::npos);
    EXPECT_NE(urls->opened[1].find("details?id=null.mediation"), std::string::npos);
    EXPECT_TRUE(Logged("MoreApps"));
    EXPECT_TRUE(Logged("RateUs"));
}

TEST_F(Placements, FailuresAreLoggedAndAdsRemovedSkipsEverything) {
    // Makes the service throw; the calls below must return normally and leave just a warning.
    mediation->failing = true;
    VoltaroAds::Instance()->ShowSmartBanner(1);
    VoltaroAds::Instance()->ShowInterstitial(1);
    EXPECT_TRUE(Logged("VoltaroAds ShowSmartBanner failed"));
    EXPECT_TRUE(Logged("VoltaroAds ShowInterstitial failed"));
    mediation->failing = false;
    PlayerPrefManager::Instance()->adsRemoved = true;
    auto& menu = Screen<BackToMainMenuAd>("Menu");
    menu.object().SetActive(true);
    VoltaroAds::Instance()->ShowInterstitial(2);
    // The record was not read earlier in this test, so this also shows that the two failed calls
    // left no entry.
    EXPECT_TRUE(Calls().empty());
}

} // namespace
