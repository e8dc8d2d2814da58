/*
 * Hangs the ad components on the menu's screens and on the mission's panels, and gives most of
 * them the index of their placement. Nothing is shown from here; the code only attaches and
 * configures, so the screens must already exist when it runs.
 */
#include "content/scenes/AdPlacements.h"

#include "game/ads/BackToMainMenuAd.h"
#include "game/ads/LoadingAd.h"
#include "game/ads/PanelAds.h"
#include "game/ads/RateUS.h"
#include "game/ads/SelectionSceneAds.h"
#include "game/ads/ShowSmartBanner.h"
#include "platform/core/Log.h"

using platform::Object;

namespace scenes {

namespace {

// Looks a screen up by its path below the canvas. A missing one is logged and returned as null, so
// the caller skips that placement and still attaches the rest.
Object* Screen(Object& canvas, const char* path) {
    Object* o = canvas.FindChild(path);
    if (!o) platform::Log::Warning(std::string("ad placements: no \"") + path + "\" on the menu's canvas");
    return o;
}

}  // namespace

void AttachMenuAdPlacements(Object& canvas) {
    if (Object* home = Screen(canvas, "MainmenuPanel")) home->AddComponent<BackToMainMenuAd>().sceneIndex = kHomeBanner;
    if (Object* shop = Screen(canvas, "Gunselection/gunholdpanel")) shop->AddComponent<ShowSmartBanner>().sceneIndex = kShopBanner;
    if (Object* env = Screen(canvas, "Gunselection/EnvHold")) env->AddComponent<ShowSmartBanner>().sceneIndex = kEnvironmentBanner;
    if (Object* levels = Screen(canvas, "Gunselection/LevelPanel"))
        levels->AddComponent<SelectionSceneAds>().sceneIndex = kLevelSelectionAds;
    if (Object* loading = Screen(canvas, "LoadingPanel")) loading->AddComponent<LoadingAd>().sceneIndex = kLoadingBanner;
    // The menu's own more-games button already opens that page; rate-us only counts the press.
    if (Object* rate = Screen(canvas, "MainmenuPanel/RateUsButton")) rate->AddComponent<RateUS>();
}

// Needs no lookup, since the panels come in as references. Success and failure share one index for
// both the panel ad and the banner.
void AttachMissionAdPlacements(Object& successPanel, Object& failPanel, Object& pausePanel) {
    for (Object* results : {&successPanel, &failPanel}) {
        PanelAds& ads = results->AddComponent<PanelAds>();
        ads.PanelAdsIndex = kResultsAds;
        ads.SmartBannerIndex = kResultsAds;
    }
    pausePanel.AddComponent<LoadingAd>().sceneIndex = kPauseBanner;
}

}  // namespace scenes
