#pragma once
// Where the ad placements sit on the game's screens, with their placement indices: one place for
// the whole table, so the scene builders each add one call.
//
//   index  screen                         component
//   0      splash of the first scene      (the consent controller asks for it)
//   1      main menu home screen          BackToMainMenuAd (interstitial on every return)
//   2      weapon shop                    ShowSmartBanner
//   3      environment picker             ShowSmartBanner
//   4      level selection                SelectionSceneAds (ShowSmartBanner before the first mission)
//   5      loading screen                 LoadingAd
//   6      mission results panels         LoadingAd (banner only while shown)
//   7      pause panel                    LoadingAd (banner only while paused)
#include "platform/scene/Object.h"

namespace adplacements {

enum AdPlacement : int {
    kSplashBanner = 0,
    kHomeBanner = 1,
    kShopBanner = 2,
    kEnvironmentBanner = 3,
    kLevelSelectionAds = 4,
    kLoadingBanner = 5,
    kResultsAds = 6,
    kPauseBanner = 7,
};

// The menu's canvas: its home screen, shop, environment picker, level selection, loading screen
// and rate-us button, and the promotion icon on the home screen (objects missing from the canvas are skipped with a log line).
void AttachMenuAdPlacements(platform::Object& menuCanvas);
// The cross-promotion icon with its close button and the child for the next app, on `screen`.
void AddPromotionIcon(platform::Object& screen);
// The mission's panels: the results panels and the pause panel.
void AttachMissionAdPlacements(platform::Object& successPanel, platform::Object& failPanel,
                               platform::Object& pausePanel);

} // namespace adplacements
