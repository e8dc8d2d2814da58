#pragma once
// Ambient sound beds for the maps, made from code like the sound effects (SoundSynth): long
// seamless loops of filtered noise and tones. Deterministic for a given bed.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace platform {

enum class AmbienceBed {
    DesertWind,   // gusting wind over sand, a far-off flag rope
    CityTraffic,  // low traffic hum, passing cars, an occasional horn
    TownCalls,    // warm breeze, distant voices calling, a few birds
    SeaNight,     // waves on the hull, engine rumble, wind in the rigging
};

class AmbienceSynth {
public:
    static constexpr int sampleRate = 22050;
    static constexpr float seconds = 12.0f;  // loop length

    // Named "Ambience" followed by the bed's name; the last sample runs on into the first.
    static std::shared_ptr<const AudioClip> Make(AmbienceBed bed);
    static const char* NameOf(AmbienceBed bed);
};

} // namespace platform
