/*
 * Holds one process-wide map from clip name to shared clip, which Add fills and Find reads.
 * AddSynthesised fills it with the generated effects.
 */
#include "platform/audio/SoundBank.h"

#include <map>

#include "platform/audio/SoundSynth.h"

namespace platform {

namespace {
// Built on first use, so it is ready even during static initialisation. std::less<> lets Find look
// up a string_view without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

void SoundBank::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) Clips()[clip->Name()] = std::move(clip);
}

std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : Clips()) names.push_back(name);
    return names;
}

void SoundBank::Clear() { Clips().clear(); }

void SoundBank::AddSynthesised() {
    for (auto& clip : SoundSynth::MakeAll()) Add(std::move(clip));
    // Starts at 1 because MakeAll already added variant 0 as plain "Footstep".
    for (std::uint32_t v = 1; v < footstepVariants; ++v) Add(SoundSynth::Make(SynthSound::Footstep, v));
}

}  // namespace platform
