#pragma once
// Marks a panel the player works with the pointer (a dialog with buttons): while one is shown, a
// first-person view gives the pointer back to the UI and does not take it on a click.
#include "platform/scene/Component.h"

namespace platform::ui {

class PointerPanel : public Component {
    BL_COMPONENT(PointerPanel)
public:
    // True while any marked panel is enabled on an object active in the hierarchy.
    static bool AnyShown();

    ~PointerPanel() override;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform::ui
