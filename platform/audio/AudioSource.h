#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace platform {

enum class AudioRolloffMode { Logarithmic, Linear };

// Plays clips from its object's position. Fields take effect on the next Play and, while it
// plays, at the end of every frame. Disabling the component or deactivating its object stops it.
// Playback time runs on the audio clock (unscaled time): a clip of length L at pitch p plays
// for L / p seconds.
class AudioSource : public Component {
    BL_COMPONENT(AudioSource)
public:
    std::shared_ptr<const AudioClip> clip;   // described as "clip" by its SoundBank name
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;          // playback rate, 0..4; 0 holds playback
    float spatialBlend = 0.0f;   // 0 flat .. 1 fully positional
    float minDistance = 1.0f;    // world units: full volume up to here
    float maxDistance = 500.0f;  // world units: a linear roll-off is silent from here
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float dopplerLevel = 1.0f;   // 0..5
    // Kept for scene data; the mixer has no effects or reverb zones to bypass.
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;     // play `clip` whenever the component is enabled

    AudioSource() = default;
    AudioSource(const AudioSource& other);  // a copy gets its own voice, silent until played

    // Plays `clip` from its start, cutting what the source played with Play before. Ignored
    // while the component is disabled or its own object is switched off.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays another clip once over whatever plays; volumeScale multiplies `volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // True while `clip` (from Play) or any one-shot is still playing.
    bool IsPlaying() const;
    // Seconds into `clip` (0 when stopped).
    float time() const;

    std::string clipName() const;
    // Looks the clip up in the SoundBank; an unknown name leaves no clip.
    void SetClipName(std::string name);

    // Plays clip once at a world position on a temporary object ("One shot audio") that
    // removes itself when the clip is over. Returns its source; nullptr for a null clip.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, glm::vec3 position,
                                        float volume = 1.0f);
    // The same with every setting given (volume, pitch, blend, distances, roll-off, Doppler).
    static AudioSource* PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, glm::vec3 position,
                                        const AudioMixer::SourceSettings& settings);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    // The mixer source behind this component; copies start without one.
    struct Slot {
        AudioMixer::SourceId id = 0;
        std::uint32_t generation = 0;
        bool removeWhenDone = false;
        bool followed = false; // on the audio system's list of sources that sound
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
    };

    AudioMixer::SourceSettings Settings() const;
    // Creates the mixer source on first use (or after the backend changed) and pushes the fields.
    AudioMixer::SourceId Sync();
    // Play and PlayOneShot: syncs, and has the audio system follow this source while it sounds.
    AudioMixer::SourceId SyncToSound();
    // The audio system's step for a followed source, after the frame's late steps: pushes the
    // fields and the position while it sounds; false once it is silent (a one-shot holder then
    // removes its object).
    bool FollowWhileSounding();
    bool Current() const;
    bool CanPlay() const;

    Slot slot;
};

}  // namespace platform
