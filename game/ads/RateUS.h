#pragma once
// A button that opens the mediation service's rate-us page: when it first runs it takes the
// button of its object and adds the ad manager's RateUs to its click listeners.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

class RateUS : public platform::Component {
    BL_COMPONENT(RateUS)
public:
    platform::Ref<platform::ui::Button> RateUSButton;

    void OnStart() override;
};
