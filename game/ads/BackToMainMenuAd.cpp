/*
 * Uses a flag that outlives the scene to tell a first visit from a return. It is set even when
 * there is no VoltaroAds instance, so that visit counts too.
 */
#include "game/ads/BackToMainMenuAd.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(BackToMainMenuAd, platform::Component)

void BackToMainMenuAd::Describe(platform::Describer<BackToMainMenuAd>& d) {
    d.Field("sceneIndex", &BackToMainMenuAd::sceneIndex);
}

void BackToMainMenuAd::OnEnable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) {
        if (isBack) ads->ShowInterstitial(sceneIndex);
        ads->ShowSmartBanner(sceneIndex);
    }
    isBack = true;
}
