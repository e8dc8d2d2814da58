/*
 * Asks the ad manager for the smart banner of this object's sceneIndex on enable, and hides the
 * banner on disable and again on destroy; without a manager instance nothing happens.
 */
#include "game/ads/LoadingAd.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(LoadingAd, platform::Component)

void LoadingAd::Describe(platform::Describer<LoadingAd>& d) { d.Field("sceneIndex", &LoadingAd::sceneIndex); }

void LoadingAd::OnEnable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->ShowSmartBanner(sceneIndex);
}

void LoadingAd::OnDisable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->HideBanner();
}

void LoadingAd::OnDestroy() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->HideBanner();
}
