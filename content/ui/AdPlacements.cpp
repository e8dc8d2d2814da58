#include "content/ui/AdPlacements.h"

#include "content/ui/UiBuild.h"
#include "game/ads/BackToMainMenuAd.h"
#include "game/ads/LoadingAd.h"
#include "game/ads/MiniADdIcon_script.h"
#include "game/ads/RateUS.h"
#include "game/ads/SelectionSceneAds.h"
#include "game/ads/ShowSmartBanner.h"
#include "game/saved/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Object;

namespace adplacements {

namespace {

Object* Screen(Object& canvas, const char* path) {
    Object* o = canvas.FindChild(path);
    if (!o) platform::Log::Warning(std::string("ad placements: no \"") + path + "\" on the menu's canvas");
    return o;
}

} // namespace

void AttachMenuAdPlacements(Object& canvas) {
    if (Object* home = Screen(canvas, "MainmenuPanel")) home->AddComponent<BackToMainMenuAd>().sceneIndex = kHomeBanner;
    if (Object* shop = Screen(canvas, "Gunselection/gunholdpanel"))
        shop->AddComponent<ShowSmartBanner>().sceneIndex = kShopBanner;
    if (Object* env = Screen(canvas, "Gunselection/EnvHold"))
        env->AddComponent<ShowSmartBanner>().sceneIndex = kEnvironmentBanner;
    // No interstitial over the level grid before the player has played a mission ("koibhi" is
    // written when the first mission starts): only the banner until then.
    if (Object* levels = Screen(canvas, "Gunselection/LevelPanel")) {
        if (platform::Prefs::GetInt(SavedKeys::koibhi) != 0)
            levels->AddComponent<SelectionSceneAds>().sceneIndex = kLevelSelectionAds;
        else
            levels->AddComponent<ShowSmartBanner>().sceneIndex = kLevelSelectionAds;
    }
    if (Object* loading = Screen(canvas, "LoadingPanel"))
        loading->AddComponent<LoadingAd>().sceneIndex = kLoadingBanner;
    // The menu's own more-games button already opens that page; rate-us only counts the press.
    if (Object* rate = Screen(canvas, "MainmenuPanel/RateUsButton")) rate->AddComponent<RateUS>();
    if (Object* home = Screen(canvas, "MainmenuPanel")) AddPromotionIcon(*home);
}

void AddPromotionIcon(Object& screen) {
    // The icon at the right edge; its child brings the next app in from the right during a slide.
    // Built as it stands until a picture arrives: nothing drawn, no close button (the screen's
    // first frame is drawn before the icon's first run).
    Object& icon = uibuild::Panel(screen, "MiniAdIcon", {1.0f, 0.5f}, {110, 110}, {-24, 40}, {1, 1, 1, 1});
    icon.GetComponent<platform::ui::Image>()->SetEnabled(false);
    icon.AddComponent<platform::ui::Button>();
    uibuild::Panel(icon, "Next", {0.5f, 0.5f}, {110, 110}, {110, 0}, {1, 1, 1, 1})
        .GetComponent<platform::ui::Image>()
        ->SetEnabled(false);
    MiniADdIcon_script& script = icon.AddComponent<MiniADdIcon_script>();
    script.switchadicon = true;
    uibuild::Bind(icon, script, "OnMiniaddicon");
    Object& close = uibuild::Button(icon, "Close", "X", {1.0f, 1.0f}, {30, 30}, {10, 10});
    uibuild::Bind(close, script, "OnCrossbtn");
    if (auto* label = close.FindChild("Label"))
        if (auto* text = label->GetComponent<platform::ui::Text>()) text->fontSize = 16;
    close.SetActive(false);
}

void AttachMissionAdPlacements(Object& successPanel, Object& failPanel, Object& pausePanel) {
    // Results: a banner while shown, gone with the panel, so the next level (Next and Restart load
    // the mission again directly) plays without one. No interstitial: it would cover the panel's
    // buttons (next, restart, home, the +10 s offer) the moment the level ends.
    for (Object* results : {&successPanel, &failPanel}) results->AddComponent<LoadingAd>().sceneIndex = kResultsAds;
    pausePanel.AddComponent<LoadingAd>().sceneIndex = kPauseBanner;
}

} // namespace adplacements
