#pragma once
// The "objective complete" banner (ObjectiveHandler.toFade): shown by the tracker when an objective
// is done and another follows; after `showSeconds` it hides itself and brings on the next
// objective's objects (ObjectiveHandler.OutOfViewProcess).
#include "platform/scene/Component.h"

class ObjectiveBanner : public platform::Component {
    BL_COMPONENT(ObjectiveBanner)
public:
    float showSeconds = 2.0f;  // scaled game time the banner stays up

    void OnEnable() override;
    // The banner's time is up.
    void Shown();
};
