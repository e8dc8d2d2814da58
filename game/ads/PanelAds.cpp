/*
 * Shows the smart banner and an interstitial for PanelAdsIndex when the panel is enabled, and
 * switches the banner to SmartBannerIndex when it is disabled; without a manager instance both do
 * nothing.
 */
#include "game/ads/PanelAds.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(PanelAds, platform::Component)

void PanelAds::Describe(platform::Describer<PanelAds>& d) {
    d.Field("PanelAdsIndex", &PanelAds::PanelAdsIndex);
    d.Field("SmartBannerIndex", &PanelAds::SmartBannerIndex);
}

void PanelAds::OnEnable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) {
        ads->ShowSmartBanner(PanelAdsIndex);
        ads->ShowInterstitial(PanelAdsIndex);
    }
}

void PanelAds::OnDisable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->ShowSmartBanner(SmartBannerIndex);
}
