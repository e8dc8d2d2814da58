#pragma once
// Counts the enablings of its object in "gunsUnLocked" (the main menu zeroes it at every start);
// on every third one it shows `unlockedpanel` in place of the gun selection panel.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class prefsenabled : public platform::Component {
    BL_COMPONENT(prefsenabled)
public:
    platform::Ref<platform::Object> unlockedpanel;
    platform::Ref<platform::Object> ghunselectionpanel;

    void OnEnable() override;
};
