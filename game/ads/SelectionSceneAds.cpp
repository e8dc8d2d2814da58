/*
 * Asks the ad manager for the interstitial first and the banner second, both with sceneIndex, on
 * every enable. Without a manager the screen opens with no ad request.
 */
#include "game/ads/SelectionSceneAds.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(SelectionSceneAds, platform::Component)

void SelectionSceneAds::Describe(platform::Describer<SelectionSceneAds>& d) {
    d.Field("sceneIndex", &SelectionSceneAds::sceneIndex);
}

void SelectionSceneAds::OnEnable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) {
        ads->ShowInterstitial(sceneIndex);
        ads->ShowSmartBanner(sceneIndex);
    }
}
