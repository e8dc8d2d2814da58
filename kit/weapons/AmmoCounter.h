#pragma once
// The HUD's ammunition figure: rounds in the weapon in hand and the spare rounds ("24 / 90"), the
// grenade count for the grenade, nothing for the knife; "RELOADING" while it reloads.
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

class AmmoCounter : public platform::Component {
    BL_COMPONENT(AmmoCounter)
public:
    platform::Ref<platform::ui::Text> label;

    void OnUpdate() override;

private:
    int shownAmmo_ = -1, shownReserve_ = -1;
    bool shownReloading_ = false;
    const void* shownWeapon_ = nullptr;
};
