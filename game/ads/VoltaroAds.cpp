/*
 * Stands between the placement components and the mediation service, adding the ads-removed check,
 * a log line and exception handling to the calls. OnCreate claims the shared _instance, OnStart
 * makes the winner persistent and initialises the service, and OnDestroy gives the claim up.
 * Callers reach the manager through Instance and pass placement indices straight on to the
 * service.
 */
#include "game/ads/VoltaroAds.h"

#include "game/ads/PlayerPrefManager.h"
#include "platform/ads/Mediation.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

#include <exception>

BL_DEFINE_COMPONENT(VoltaroAds, platform::Component)

void VoltaroAds::Describe(platform::Describer<VoltaroAds>& d) {
    d.Field("userConsent", &VoltaroAds::userConsent);
    d.Op("ShowSmartBanner", &VoltaroAds::ShowSmartBanner);
    d.Op("HideBanner", &VoltaroAds::HideBanner);
    d.Op("ShowInterstitial", &VoltaroAds::ShowInterstitial);
    d.Op("RateUs", &VoltaroAds::RateUs);
    d.Op("MoreApps", &VoltaroAds::MoreApps);
}

namespace {

// Runs call and turns a std::exception into a warning that names the operation, so a failing ad
// service does not interrupt the screen that asked. Other exception types pass through.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("VoltaroAds ") + what + " failed: " + e.what());
    }
}

bool AdsRemoved() { return PlayerPrefManager::IsAdsRemoved(); }

} // namespace

VoltaroAds* VoltaroAds::Instance() {
    if (VoltaroAds* v = _instance.get()) return v;
    // Covers callers that ask before OnCreate has claimed the slot, or after the stored manager is
    // gone.
    if (VoltaroAds* found = platform::FindObjectOfType<VoltaroAds>()) _instance = found;
    return _instance.get();
}

void VoltaroAds::OnCreate() {
    if (VoltaroAds* other = _instance.get(); other && other != this) {
        // Destroyed when it first runs: the engine is still creating this object's components.
        duplicate_ = true;
        return;
    }
    _instance = this;
}

void VoltaroAds::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (_instance.get() == this) _instance.reset();
}

void VoltaroAds::OnStart() {
    if (duplicate_) {
        platform::Destroy(object());
        return;
    }
    // The manager and what shares its object live for the whole run.
    platform::DontDestroyOnLoad(object());
    // Checked after the object is made persistent, so the manager survives scene changes even when
    // the service is not initialised.
    if (AdsRemoved()) return;
    Guarded("Initialize", [&] { platform::Mediation::Get().Initialize(userConsent); });
    HideBanner();
}

void VoltaroAds::ShowSmartBanner(int index) {
    if (AdsRemoved()) return;
    Guarded("ShowSmartBanner", [&] {
        auto& m = platform::Mediation::Get();
        // Clears the current banner before requesting the new one, so one call reaches the service
        // as HideBanner followed by ShowBanner.
        m.HideBanner();
        platform::Log::Info("ShowSmartBanner");
        m.ShowBanner(index);
    });
}

void VoltaroAds::HideBanner() {
    if (AdsRemoved()) return;
    Guarded("HideBanner", [&] {
        platform::Log::Info("HideBanner");
        platform::Mediation::Get().HideBanner();
    });
}

void VoltaroAds::ShowInterstitial(int index) {
    if (AdsRemoved()) return;
    Guarded("ShowInterstitial", [&] {
        platform::Log::Info("ShowInterstitial");
        platform::Mediation::Get().ShowInterstitial(index);
    });
}

void VoltaroAds::ShowAdIcon(platform::Object& target, int index) {
    if (AdsRemoved()) return;
    Guarded("ShowAdIcon", [&] {
        platform::Log::Info("ShowAdIcon");
        platform::Mediation::Get().ShowIconAd(target, index);
    });
}

void VoltaroAds::HideAdIcon(platform::Object& target, int index) {
    if (AdsRemoved()) return;
    Guarded("HideAdIcon", [&] {
        platform::Log::Info("HideAdIcon");
        platform::Mediation::Get().RemoveIconAd(target, index);
    });
}

bool VoltaroAds::IsHideAds() {
    // A failing service leaves this false, so callers carry on as if ads were not hidden.
    bool hide = false;
    Guarded("IsHideAds", [&] { hide = platform::Mediation::Get().IsHideAds(); });
    return hide;
}

void VoltaroAds::RateUs() {
    // Store pages open even while ads are removed. Fetching the address and opening it are both
    // guarded, and the log line below is written even if either fails.
    Guarded("RateUs", [&] { platform::App::OpenUrl(platform::Mediation::Get().RateUsUrl()); });
    platform::Log::Info("RateUs");
}

void VoltaroAds::MoreApps() {
    platform::Log::Info("MoreApps");
    Guarded("MoreApps", [&] { platform::App::OpenUrl(platform::Mediation::Get().MoreAppsUrl()); });
}
