#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

enum class SynthSound {
    Gunshot,
    SilencedShot,
    Footstep,
    TypingClick,
    DialogPop,
    AlarmSiren,     // loops seamlessly
    Explosion,
    UiClick,
    DetectionBeep,  // two beeps; loops seamlessly
};

// Makes the game's sound effects from code at start-up, so the game ships no audio files.
// Output is deterministic: the same sound and variant give the same samples on every run.
class SoundSynth {
public:
    static constexpr int sampleRate = 22050;  // Hz
    static constexpr float peak = 0.89f;      // every clip is normalised to this peak
    static constexpr std::array<SynthSound, 9> allSounds{
        SynthSound::Gunshot,   SynthSound::SilencedShot, SynthSound::Footstep,
        SynthSound::TypingClick, SynthSound::DialogPop, SynthSound::AlarmSiren,
        SynthSound::Explosion, SynthSound::UiClick,      SynthSound::DetectionBeep,
    };

    // "Gunshot", "SilencedShot", "Footstep", "TypingClick", "DialogPop", "AlarmSiren",
    // "Explosion", "UiClick", "DetectionBeep".
    static const char* NameOf(SynthSound sound);
    // True for sounds whose last sample runs on into their first.
    static bool Loops(SynthSound sound);
    // variant: any value; each variant seeds its own noise (footstep variants for a random pick).
    // The clip is named NameOf(sound), followed by the variant number when it is not 0.
    static std::shared_ptr<const AudioClip> Make(SynthSound sound, std::uint32_t variant = 0);
    // Variant 0 of every sound, in allSounds order.
    static std::vector<std::shared_ptr<const AudioClip>> MakeAll();
};

}  // namespace platform
