#pragma once
// The privacy-policy panel: no banner while it is open, the screen's banner back when it closes.
#include "platform/scene/Component.h"

class PrivacyPolicyAd : public platform::Component {
    BL_COMPONENT(PrivacyPolicyAd)
public:
    int sceneIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
};
