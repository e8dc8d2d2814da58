#pragma once
// A banner each time its screen is enabled.
#include "platform/scene/Component.h"

class ShowSmartBanner : public platform::Component {
    BL_COMPONENT(ShowSmartBanner)
public:
    int sceneIndex = 0;

    void OnEnable() override;
};
