#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Process-wide clips by name, so scene data and described fields can name a clip ("Gunshot").
// Lives outside scenes: clips survive scene loads.
class SoundBank {
public:
    // Replaces a clip of the same name. A null clip is ignored.
    static void Add(std::shared_ptr<const AudioClip> clip);
    // nullptr when absent.
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    // Sorted.
    static std::vector<std::string> Names();
    static void Clear();

    static constexpr int footstepVariants = 4;  // "Footstep", "Footstep1" .. "Footstep3"
    // Synthesises every game sound into the bank (about 5 ms); call once at start-up.
    static void AddSynthesised();
};

}  // namespace platform
