#pragma once
// An icon ad on its own object while it is enabled, renewed every 8.5 seconds (scaled time).
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class VoltaroIconAd : public platform::Component {
    BL_COMPONENT(VoltaroIconAd)
public:
    int sceneIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine Refresh();
};
