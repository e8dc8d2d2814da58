#pragma once
// The ad manager: every placement component goes through it to the mediation service. Each call
// catches a failure of the service and logs it; every show and hide is skipped while ads are
// removed. One manager per run, kept across scenes from its first run on: a second one destroys
// its own object.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class VoltaroAds : public platform::Component {
    BL_COMPONENT(VoltaroAds)
public:
    static inline platform::Ref<VoltaroAds> _instance;
    bool userConsent = false;

    // The stored manager, else the first one found in the scene (then stored).
    static VoltaroAds* Instance();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowSmartBanner(int index);
    void HideBanner();
    void ShowInterstitial(int index);
    void ShowAdIcon(platform::Object& target, int index);
    void HideAdIcon(platform::Object& target, int index);
    bool IsHideAds();
    void RateUs();
    void MoreApps();

private:
    bool duplicate_ = false;
};
