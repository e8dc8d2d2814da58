#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Backend-independent half of audio: sources, the listener, distance attenuation, spatial
// blend, Doppler, and playback timing on the audio clock. The clock only moves in Advance(), so
// whether a source is playing depends on clock time alone, identically for every backend.
//
// World space: +x right, +y up, +z forward (a listener with identity rotation looks along +z).
class AudioMixer {
public:
    using SourceId = std::uint32_t;  // 0 is never a valid source

    enum class Rolloff {
        Logarithmic,  // 1 up to minDistance, then minDistance / distance (never reaches 0)
        Linear,       // 1 at minDistance falling straight to 0 at maxDistance
    };

    struct SourceSettings {
        float volume = 1.0f;        // 0..1
        float pitch = 1.0f;         // playback rate, clamped to 0..maxPitch; 0 holds playback
        float spatialBlend = 0.0f;  // 0 = flat (no attenuation, centred) .. 1 = fully positional
        float minDistance = 1.0f;   // world units, > 0
        float maxDistance = 500.0f; // world units, > minDistance
        Rolloff rolloff = Rolloff::Logarithmic;
        float dopplerLevel = 1.0f;  // 0..5; 0 switches the Doppler shift off
        bool loop = false;          // loops the clip started by Play (never one-shots)
        bool mute = false;
        bool operator==(const SourceSettings&) const = default;
    };

    static constexpr float maxPitch = 4.0f;
    static constexpr std::size_t maxOneShotsPerSource = 16;  // the oldest is cut beyond this
    static constexpr float speedOfSound = 343.0f;            // world units per second
    // A faster move between two Advance calls is taken for a teleport, not heard as Doppler.
    static constexpr float maxDopplerSpeed = 100.0f;         // world units per second

    explicit AudioMixer(std::unique_ptr<AudioBackend> backend);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    SourceId CreateSource();
    // Stops everything the source plays. Unknown ids are ignored, as in every call below.
    void DestroySource(SourceId source);
    bool HasSource(SourceId source) const;
    void Configure(SourceId source, const SourceSettings& settings);
    // nullptr for an unknown source.
    const SourceSettings* Settings(SourceId source) const;
    // World position, used when spatialBlend > 0. A move between two mixes is heard as the
    // source's velocity (Doppler); `jump` places it without one, as after a silence in which it
    // was not followed.
    void SetSourcePosition(SourceId source, glm::vec3 position, bool jump = false);

    // Plays clip from its start on the source's main voice, cutting what that voice played.
    // A null clip only stops the main voice.
    void Play(SourceId source, std::shared_ptr<const AudioClip> clip);
    // Plays clip once on an extra voice of the source, over whatever else it plays.
    // volumeScale: multiplies the source volume, >= 0.
    void PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot of the source.
    void Stop(SourceId source);
    // True while the main voice or any one-shot of the source still has samples to play.
    bool IsPlaying(SourceId source) const;
    // Seconds of clip already played by the main voice (0 when it is stopped).
    double PlaybackTime(SourceId source) const;

    void SetListener(glm::vec3 position, glm::quat rotation);
    // volume: 0..1 (values above 1 are allowed and amplify); applied to every source.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume; }

    // Moves the audio clock on by seconds (real time, >= 0): ends finished voices, wraps looping
    // ones, derives velocities for Doppler from the moves since the last call, updates the backend.
    void Advance(double seconds);
    double Clock() const { return clock; }

    AudioBackend& Backend() { return *backend; }
    const AudioBackend& Backend() const { return *backend; }
    // The backend voice of the main clip, for inspecting what a backend was told; 0 before the first Play.
    AudioBackend::VoiceId MainVoice(SourceId source) const;
    std::size_t PlayingVoiceCount() const;

private:
    struct Voice {
        AudioBackend::VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // samples of clip already played
        float volumeScale = 1.0f;
        bool playing = false;
    };
    struct Source {
        SourceSettings settings;
        glm::vec3 position{0.0f};
        glm::vec3 lastPosition{0.0f};
        glm::vec3 velocity{0.0f};
        bool placed = false;  // a first placement is not a move
        Voice main;
        std::vector<Voice> shots;
    };

    Source* Find(SourceId source);
    const Source* Find(SourceId source) const;
    // What a source's position and settings make of every voice it plays; computed once per source
    // and step, since a busy source (a gun firing) keeps many one-shots going.
    struct SourceMix {
        float volume = 0.0f;       // the source's volume, 0 when muted
        float attenuation = 1.0f;  // distance factor, blended
        glm::vec3 direction{0.0f, 0.0f, -1.0f};
        float pitch = 1.0f;
        bool loop = false;
    };
    SourceMix MixFor(const Source& source) const;
    static VoiceParams ParamsFor(const SourceMix& mix, const Voice& voice, bool isMain);
    VoiceParams ParamsFor(const Source& source, const Voice& voice, bool isMain) const {
        return ParamsFor(MixFor(source), voice, isMain);
    }
    AudioBackend::VoiceId TakeVoice();
    void StopVoice(Voice& voice);
    void ReleaseVoice(Voice& voice);

    std::unique_ptr<AudioBackend> backend;
    std::unordered_map<SourceId, Source> sources;
    std::vector<AudioBackend::VoiceId> idleVoices;
    SourceId nextSource = 1;
    glm::vec3 listenerPosition{0.0f};
    glm::vec3 listenerLastPosition{0.0f};
    glm::vec3 listenerVelocity{0.0f};
    glm::quat listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool listenerPlaced = false;
    float masterVolume = 1.0f;
    double clock = 0.0;
};

}  // namespace platform
