#pragma once
// The auto-shoot aid on the HUD. So far only its head mark: `Once` is true after the aim ray last
// hit a head, false after it last hit a listed body part. The aim ray itself comes with shooting.
#include "platform/scene/Component.h"

class autoshoot : public platform::Component {
    BL_COMPONENT(autoshoot)
public:
    // The single instance, set when it first runs; null when the scene has none.
    static platform::Ref<autoshoot> instance;

    bool autoshot = false;
    bool Once = false;

    void OnStart() override;

    // The head mark as the objectives tracker reads it: false when there is no auto-shoot.
    static bool HeadMark();
};
