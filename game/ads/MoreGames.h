#pragma once
// A button that opens the mediation service's more-apps page: when it first runs it takes the
// button of its object and adds the ad manager's MoreApps to its click listeners.
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"

class MoreGames : public platform::Component {
    BL_COMPONENT(MoreGames)
public:
    platform::Ref<platform::ui::Button> MoreAppsButton;

    void OnStart() override;
};
