#pragma once
// Blinks its first child off and on again every 6.5 seconds (scaled time); hides itself when the
// mediation service hides ads, and its child while ads are removed.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class SwapIcon : public platform::Component {
    BL_COMPONENT(SwapIcon)
public:
    int sceneIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine Swap();
    void SetChild(bool active);
};
