#pragma once
// The look of a vent's gas: translucent puffs that billow up from the vent, swell and thin out,
// then start again at the vent. Runs in game time, so a frozen game freezes the cloud.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class GasCloud : public platform::Component {
    BL_COMPONENT(GasCloud)
public:
    int puffs = 14;
    float height = 3.2f;      // world units a puff rises before it starts again
    float spread = 1.1f;      // world units a puff drifts sideways
    float riseSeconds = 3.5f; // one puff's life

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Place(std::size_t i);

    std::vector<platform::Ref<platform::Object>> cloud;
    float clock = 0.0f;
};
