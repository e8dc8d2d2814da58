/*
 * Keeps a table of voices in memory and makes no sound. Starting, updating and stopping a voice
 * only rewrite its record, which the query methods read back. A call on an id that is not in the
 * table changes nothing.
 */
#include "platform/audio/NullAudioBackend.h"

namespace platform {

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
    VoiceId id = nextVoice++;
    voices.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices.erase(voice); }

void NullAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    it->second = Voice{std::move(clip), params, true};
}

void NullAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.params = params;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (auto it = voices.find(voice); it != voices.end()) {
        it->second.playing = false;
        it->second.clip.reset();
    }
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

// Stop leaves the params in place, so the playing flag is what makes the result 0. A playing voice
// with gain 0.5 under master gain 0.5 gives 0.25.
float NullAudioBackend::OutputGain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->playing ? v->params.gain * masterGain : 0.0f;
}

}  // namespace platform
