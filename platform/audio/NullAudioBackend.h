#pragma once

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Silent backend for headless runs and tests. It remembers what it was told so tests can check
// what would be heard.
class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        bool playing = false;
    };

    std::string Name() const override { return "null"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetMasterGain(float gain) override { masterGain = gain; }

    // nullptr for an unknown or destroyed voice.
    const Voice* Find(VoiceId voice) const;
    float MasterGain() const { return masterGain; }
    // Gain the voice would come out with (voice gain times master), 0 when it is not playing.
    float OutputGain(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices.size(); }

private:
    std::unordered_map<VoiceId, Voice> voices;
    VoiceId nextVoice = 1;
    float masterGain = 1.0f;
};

}  // namespace platform
