#pragma once
// A panel that shows its banner and interstitial when opened and puts the screen's banner back when
// closed.
#include "platform/scene/Component.h"

class PanelAds : public platform::Component {
    BL_COMPONENT(PanelAds)
public:
    int PanelAdsIndex = 0;
    int SmartBannerIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
};
