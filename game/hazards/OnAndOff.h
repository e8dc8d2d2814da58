#pragma once
// A gas vent: from 5 s after it first runs, every 5 s of game time it starts one cycle that waits
// 2 s, hides the gas, waits 5 s and shows it again. Cycles overlap (each lasts 7 s), so the gas is
// hidden from 7 s to 12 s and from then on flips at every 5-second step. Frozen time freezes it.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class OnAndOff : public platform::Component {
    BL_COMPONENT(OnAndOff)
public:
    static constexpr float kPeriod = 5.0f;
    static constexpr float kHideAfter = 2.0f;
    static constexpr float kHiddenFor = 5.0f;

    platform::Ref<platform::Object> gas;

    void OnStart() override;
    void OnDisable() override;
    void GasOFF();

private:
    platform::Routine GasOn();
};
