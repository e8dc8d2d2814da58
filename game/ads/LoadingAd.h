#pragma once
// The loading screen: a banner while it is shown, none once it goes.
#include "platform/scene/Component.h"

class LoadingAd : public platform::Component {
    BL_COMPONENT(LoadingAd)
public:
    int sceneIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
