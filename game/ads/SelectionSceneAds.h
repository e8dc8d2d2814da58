#pragma once
// An interstitial and then a banner each time its screen is enabled.
#include "platform/scene/Component.h"

class SelectionSceneAds : public platform::Component {
    BL_COMPONENT(SelectionSceneAds)
public:
    int sceneIndex = 0;

    void OnEnable() override;
};
