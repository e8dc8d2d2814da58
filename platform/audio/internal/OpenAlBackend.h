#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Plays voices through an OpenAL device. Without a sound card, OpenAL Soft opens its "null"
// driver when ALSOFT_DRIVERS=null is set.
class OpenAlBackend final : public AudioBackend {
public:
    // nullptr when no device or context can be opened. deviceName: empty for the default device.
    static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName = {});
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string Name() const override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetMasterGain(float gain) override;
    // From the device's own sample clock where the driver reports one.
    std::optional<double> DeviceTime() const override;

    // Voices that got a device source; the rest are silent.
    std::size_t AudibleVoiceCount() const;
    // Clip copies held on the device.
    std::size_t BufferCount() const;
    // True while the device is rendering the voice (it may end a little before the mixer's clock says so).
    bool DeviceIsPlaying(VoiceId voice) const;

private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace platform
