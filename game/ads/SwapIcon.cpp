/*
 * Chooses on enable between hiding the whole object, hiding the first child, and starting the
 * blink routine. The routine runs until the object is disabled and looks up the manager and the
 * ads-removed flag again at each step.
 */
#include "game/ads/SwapIcon.h"

#include "game/ads/PlayerPrefManager.h"
#include "game/ads/VoltaroAds.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(SwapIcon, platform::Component)

void SwapIcon::Describe(platform::Describer<SwapIcon>& d) { d.Field("sceneIndex", &SwapIcon::sceneIndex); }

void SwapIcon::SetChild(bool active) {
    if (platform::Object* c = object().GetChild(0)) c->SetActive(active);
}

void SwapIcon::OnEnable() {
    VoltaroAds* ads = VoltaroAds::Instance();
    // The service's hide setting wins over the ads-removed flag; without a manager only the flag
    // is checked.
    if (ads && ads->IsHideAds())
        object().SetActive(false);
    else if (PlayerPrefManager::IsAdsRemoved())
        SetChild(false);
    else
        StartRoutine("Swap", Swap());
}

// Ends the endless loop, so enabling again does not leave two loops blinking one child.
void SwapIcon::OnDisable() { StopAllRoutines(); }

void SwapIcon::OnDestroy() {
    if (VoltaroAds::Instance()) SetChild(false);
}

// From enable at 0 s, the child goes off at 6.0, on at 6.5, and off again at 12.5.
platform::Routine SwapIcon::Swap() {
    while (true) {
        co_await platform::WaitSeconds(6.0f);
        if (VoltaroAds::Instance()) SetChild(false);
        co_await platform::WaitSeconds(0.5f);
        if (VoltaroAds::Instance() && !PlayerPrefManager::IsAdsRemoved()) SetChild(true);
    }
}
