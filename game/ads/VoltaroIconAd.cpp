/*
 * Requests the icon on enable and then keeps a routine that removes and requests it again. Disable
 * and destroy both remove the icon, and the manager is looked up at each step, so a missing one
 * just skips that request.
 */
#include "game/ads/VoltaroIconAd.h"

#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(VoltaroIconAd, platform::Component)

void VoltaroIconAd::Describe(platform::Describer<VoltaroIconAd>& d) {
    d.Field("sceneIndex", &VoltaroIconAd::sceneIndex);
}

void VoltaroIconAd::OnEnable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->ShowAdIcon(object(), sceneIndex);
    StartRoutine("Refresh", Refresh());
}

void VoltaroIconAd::OnDisable() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->HideAdIcon(object(), sceneIndex);
    // Without this, the old loop could request the icon again after the removal above.
    StopAllRoutines();
}

void VoltaroIconAd::OnDestroy() {
    if (VoltaroAds* ads = VoltaroAds::Instance()) ads->HideAdIcon(object(), sceneIndex);
}

// Enabled at 0 s, the icon is removed at 8.0, requested at 8.5, and removed again at 16.5.
platform::Routine VoltaroIconAd::Refresh() {
    while (true) {
        co_await platform::WaitSeconds(8.0f);
        if (VoltaroAds* ads = VoltaroAds::Instance()) ads->HideAdIcon(object(), sceneIndex);
        co_await platform::WaitSeconds(0.5f);
        if (VoltaroAds* ads = VoltaroAds::Instance()) ads->ShowAdIcon(object(), sceneIndex);
    }
}
