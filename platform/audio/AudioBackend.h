#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"

namespace platform {

// What a backend needs to render one voice. The mixer has already applied distance
// attenuation, spatial blend and Doppler, so a backend only plays, pans and scales.
struct VoiceParams {
    float gain = 1.0f;   // linear, >= 0; excludes the master gain
    float pitch = 1.0f;  // playback rate, >= 0; 0 holds the voice where it is
    // Listener-relative pan direction: +x right, +y up, -z ahead; (0,0,-1) is centred.
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    bool loop = false;
};

// Device side of the mixer. Voices are cheap handles; a backend that runs out of device voices
// keeps the handle but stays silent for it. Timing (when a voice ends) is the mixer's business,
// so every backend ends voices at the same moment.
class AudioBackend {
public:
    using VoiceId = std::uint32_t;  // 0 is never a valid voice

    virtual ~AudioBackend() = default;

    virtual std::string Name() const = 0;
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts clip from its first sample.
    virtual void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // gain: linear, >= 0, applied to every voice.
    virtual void SetMasterGain(float gain) = 0;
    // Seconds of sound the device has rendered since it opened: where in its output a voice
    // started now begins. Nullopt when the backend has no device clock.
    virtual std::optional<double> DeviceTime() const { return std::nullopt; }
};

enum class AudioBackendKind { Null, OpenAL };

// Opens the requested backend. OpenAL falls back to the null backend (with a message on stderr)
// when no device opens. deviceName: empty for the system default.
std::unique_ptr<AudioBackend> OpenAudioBackend(AudioBackendKind kind, const std::string& deviceName = {});

}  // namespace platform
