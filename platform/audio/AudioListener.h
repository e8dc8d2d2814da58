#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Where sound is heard from (usually on the main camera), and the master volume.
class AudioListener : public Component {
    BL_COMPONENT(AudioListener)
public:
    // Master volume of all audio, 0..1 (default 1). Process-wide: it survives scene loads.
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
