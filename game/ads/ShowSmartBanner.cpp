/*
 * Passes sceneIndex to the ad manager on every enable and has no disable handler, so closing the
 * screen leaves the banner up.
 */
#include "game/ads/ShowSmartBanner.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(ShowSmartBanner, platform::Component)

void ShowSmartBanner::Describe(platform::Describer<ShowSmartBanner>& d) {
    d.Field("sceneIndex", &ShowSmartBanner::sceneIndex);
}

void ShowSmartBanner::OnEnable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->ShowSmartBanner(sceneIndex);
}
