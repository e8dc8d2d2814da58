#pragma once
// Shows nothing; keeps the calls it got ("ShowBanner 3", "ShowIconAd Icon 2", ...) so tests can
// read what the game asked for. `failing` makes every call after Initialize throw, as a broken
// service would; `hideAds` is the answer of IsHideAds.
#include "platform/ads/Mediation.h"

#include <string>
#include <vector>

namespace platform {

class NullMediation final : public MediationBackend {
public:
    void Initialize(bool userConsent) override;
    void ShowBanner(int placement) override;
    void HideBanner() override;
    void ShowInterstitial(int placement) override;
    void ShowIconAd(Object& target, int placement) override;
    void RemoveIconAd(Object& target, int placement) override;
    bool IsHideAds() const override { return hideAds; }
    std::string RateUsUrl() const override { return rateUsUrl; }
    std::string MoreAppsUrl() const override { return moreAppsUrl; }

    std::vector<std::string> calls;
    bool failing = false;
    bool hideAds = false;
    std::string rateUsUrl = "market://details?id=null.mediation";
    std::string moreAppsUrl = "market://search?q=pub:null";

private:
    void Record(std::string call);
};

}  // namespace platform
