#pragma once
// Dialogs and screens of the menu grow into place when shown: each enabling starts the object a
// little small and eases it to its own scale, in real time.
#include "platform/scene/Component.h"

class PanelPop : public platform::Component {
    BL_COMPONENT(PanelPop)
public:
    float from = 0.9f;      // starting scale
    float duration = 0.16f; // seconds

    void OnEnable() override;
};
