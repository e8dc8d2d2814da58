#pragma once
// The screen it is on shows a banner each time it is enabled, and an interstitial on every return after
// the first in the run.
#include "platform/scene/Component.h"

class BackToMainMenuAd : public platform::Component {
    BL_COMPONENT(BackToMainMenuAd)
public:
    static inline bool isBack = false; // outlives the scene
    int sceneIndex = 0;

    void OnEnable() override;
};
