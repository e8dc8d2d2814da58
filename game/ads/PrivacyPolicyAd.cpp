/*
 * Drives the banner from the panel's enable and disable events through the ad manager, which is
 * looked up each time; with no manager, both events leave the banner alone.
 */
#include "game/ads/PrivacyPolicyAd.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(PrivacyPolicyAd, platform::Component)

void PrivacyPolicyAd::Describe(platform::Describer<PrivacyPolicyAd>& d) {
    d.Field("sceneIndex", &PrivacyPolicyAd::sceneIndex);
}

void PrivacyPolicyAd::OnEnable() {
    // Index 0 is only reported here; closing the panel still requests banner 0.
    if (sceneIndex == 0) platform::Log::Info("Add Scene Index in PrivacyPolicyAd");
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->HideBanner();
}

void PrivacyPolicyAd::OnDisable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->ShowSmartBanner(sceneIndex);
}
