#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace platform {

// Where sound is heard from (usually on the main camera), and the master volume. Described
// fields: "volume" (the master volume), and read-only "device" (what the sound plays through:
// "null", "openal:NAME") and "deviceTime" (seconds the device has rendered, -1 without a device
// clock), so scripts can place what they do in a recording of the output.
class AudioListener : public Component {
    BL_COMPONENT(AudioListener)
public:
    // Master volume of all audio, 0..1 (default 1). Process-wide: it survives scene loads.
    static float volume();
    static void SetVolume(float volume);
    static std::string device();
    static double deviceTime();

    void OnEnable() override;
    void OnDisable() override;

private:
    float VolumeField() const { return volume(); }
    void SetVolumeField(float v) { SetVolume(v); }
    std::string DeviceField() const { return device(); }
    double DeviceTimeField() const { return deviceTime(); }
};

}  // namespace platform
