#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace platform {

class AudioListener;
class AudioSource;

// The process-wide audio engine system: owns the mixer, feeds it the listener's pose and the
// sources that sound, and moves its clock by the frame's unscaled time after the late per-frame
// steps (sound goes on while the game is frozen by the time scale). Starts on the null backend.
// A silent source costs nothing per frame: a crowd's footstep and voice sources are followed
// only while they play.
class AudioSystem final : public EngineSystem {
public:
    // Created and registered with the engine on first use; lives until the process ends.
    static AudioSystem& Get();

    // Switches backends (the app picks OpenAL for windowed runs, before the first scene). Sources
    // that were playing fall silent; the master volume is kept. OpenAL falls back to null.
    void Open(AudioBackendKind kind, const std::string& deviceName = {});

    AudioMixer& mixer() { return *mixer_; }
    // Bumped by every Open(): sources made on an older mixer re-create themselves.
    std::uint32_t generation() const { return generation_; }

    // The listener whose pose the mixer hears from; the last one enabled wins.
    void SetListener(AudioListener* listener);
    void ClearListener(AudioListener* listener);
    AudioListener* listener() const;

    int order() const override { return 100; }
    void OnLateUpdate() override;

private:
    friend class AudioSource;

    AudioSystem();
    // A source that started to sound; followed until it falls silent or goes.
    void Follow(AudioSource& source);

    std::unique_ptr<AudioMixer> mixer_;
    std::uint32_t generation_ = 1;
    Ref<AudioListener> listener_;
    std::vector<Ref<AudioSource>> sounding_;
};

}  // namespace platform
