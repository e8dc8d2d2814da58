#pragma once
// Sits on the failure panel and shows the ten-second extension only for a failure by time: after
// the player's death the extension would play on with a dead player.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class TimeExtensionOffer : public platform::Component {
    BL_COMPONENT(TimeExtensionOffer)
public:
    platform::Ref<platform::Object> button;  // the extension button; shown while the time is over

    void OnEnable() override { Refresh(); }
    // Every frame, also frozen: the time-out opens the panel before it marks the time as over.
    void OnUpdate() override { Refresh(); }

private:
    void Refresh();
};
