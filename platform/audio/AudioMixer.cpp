/*
 * Turns source settings and positions into per-voice gain, pitch and direction, and decides when
 * voices end. Setters store state, and Configure also updates playing voices at once; position and
 * listener moves reach the backend on the next Advance, or when a clip starts. Advance derives
 * velocities first, then mixes each sounding source once and steps its voices. Device voices are
 * recycled through idleVoices: a source's main voice keeps its id between clips, while one-shots
 * return theirs when they end.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

namespace {

// The floors keep both divisors above zero even when the settings break their stated ranges. With
// limits 1 and 10, distance 5.5 gives (10 - 5.5) / 9 = 0.5 on the linear curve; distance 4 gives 1
// / 4 on the other.
float Attenuation(const AudioMixer::SourceSettings& s, float distance) {
    float minD = std::max(s.minDistance, 1e-3f);
    float maxD = std::max(s.maxDistance, minD + 1e-3f);
    if (distance <= minD) return 1.0f;
    if (s.rolloff == AudioMixer::Rolloff::Linear)
        return std::clamp((maxD - distance) / (maxD - minD), 0.0f, 1.0f);
    return minD / distance;
}

// World direction (listener frame, +z ahead) to the backend's pan frame (-z ahead).
glm::vec3 ToPan(glm::vec3 local) { return {local.x, local.y, -local.z}; }

// dt must be above zero, which Advance ensures. Over 0.1 s a move of 5 units yields speed 50, but
// one of 11 units yields 110 and counts as standing still.
glm::vec3 Velocity(glm::vec3 from, glm::vec3 to, float dt) {
    glm::vec3 v = (to - from) / dt;
    return glm::length(v) > AudioMixer::maxDopplerSpeed ? glm::vec3(0.0f) : v;
}

}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> backend) : backend(std::move(backend)) {
    this->backend->SetMasterGain(masterVolume);
}

AudioMixer::~AudioMixer() {
    // Releasing only moves ids into idleVoices, so the loop after this one destroys used and idle
    // voices alike.
    for (auto& [id, src] : sources) {
        ReleaseVoice(src.main);
        for (Voice& v : src.shots) ReleaseVoice(v);
    }
    for (auto id : idleVoices) backend->DestroyVoice(id);
}

AudioMixer::Source* AudioMixer::Find(SourceId source) {
    auto it = sources.find(source);
    return it == sources.end() ? nullptr : &it->second;
}

const AudioMixer::Source* AudioMixer::Find(SourceId source) const {
    auto it = sources.find(source);
    return it == sources.end() ? nullptr : &it->second;
}

AudioMixer::SourceId AudioMixer::CreateSource() {
    SourceId id = nextSource++;
    sources.emplace(id, Source{});
    return id;
}

void AudioMixer::DestroySource(SourceId source) {
    Source* src = Find(source);
    if (!src) return;
    ReleaseVoice(src->main);
    for (Voice& v : src->shots) ReleaseVoice(v);
    sources.erase(source);
}

bool AudioMixer::HasSource(SourceId source) const { return Find(source) != nullptr; }

void AudioMixer::Configure(SourceId source, const SourceSettings& settings) {
    Source* src = Find(source);
    if (!src) return;
    src->settings = settings;
    // Voices already playing hear the change now, without waiting for the clock to move.
    const SourceMix mix = MixFor(*src);
    if (src->main.playing) backend->Update(src->main.id, ParamsFor(mix, src->main, true));
    for (const Voice& v : src->shots)
        if (v.playing) backend->Update(v.id, ParamsFor(mix, v, false));
}

const AudioMixer::SourceSettings* AudioMixer::Settings(SourceId source) const {
    const Source* src = Find(source);
    return src ? &src->settings : nullptr;
}

void AudioMixer::SetSourcePosition(SourceId source, glm::vec3 position, bool jump) {
    Source* src = Find(source);
    if (!src) return;
    src->position = position;
    // With both positions equal, the next Advance derives zero velocity from this placement.
    if (!src->placed || jump) src->lastPosition = position;
    src->placed = true;
}

AudioBackend::VoiceId AudioMixer::TakeVoice() {
    if (!idleVoices.empty()) {
        auto id = idleVoices.back();
        idleVoices.pop_back();
        return id;
    }
    return backend->CreateVoice();
}

// Keeps the voice id, so the main voice can be started again and MainVoice still answers after the
// clip ends.
void AudioMixer::StopVoice(Voice& voice) {
    if (voice.playing) backend->Stop(voice.id);
    voice.playing = false;
    voice.clip.reset();
    voice.position = 0.0;
}

// Stops the voice and returns its id to the pool. The id of 0 left behind marks a finished
// one-shot for removal in Advance and makes a second release harmless.
void AudioMixer::ReleaseVoice(Voice& voice) {
    StopVoice(voice);
    if (voice.id) idleVoices.push_back(voice.id);
    voice.id = 0;
}

void AudioMixer::Play(SourceId source, std::shared_ptr<const AudioClip> clip) {
    Source* src = Find(source);
    if (!src) return;
    StopVoice(src->main);
    // Comes after the stop, so a null or empty clip still silences the main voice. Turning empty
    // clips away also keeps a zero sample count out of the wrap in Advance.
    if (!clip || clip->SampleCount() == 0) return;
    if (!src->main.id) src->main.id = TakeVoice();
    src->main.clip = std::move(clip);
    src->main.playing = true;
    src->main.volumeScale = 1.0f;
    backend->Start(src->main.id, src->main.clip, ParamsFor(*src, src->main, true));
}

void AudioMixer::PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Source* src = Find(source);
    if (!src || !clip || clip->SampleCount() == 0) return;
    // Shots are appended in starting order, so the front is the oldest. Its id lands at the back
    // of idleVoices and TakeVoice picks it up again just below.
    if (src->shots.size() >= maxOneShotsPerSource) {
        ReleaseVoice(src->shots.front());
        src->shots.erase(src->shots.begin());
    }
    Voice v;
    v.id = TakeVoice();
    v.clip = std::move(clip);
    v.volumeScale = std::max(0.0f, volumeScale);
    v.playing = true;
    backend->Start(v.id, v.clip, ParamsFor(*src, v, false));
    src->shots.push_back(std::move(v));
}

void AudioMixer::Stop(SourceId source) {
    Source* src = Find(source);
    if (!src) return;
    StopVoice(src->main);
    for (Voice& v : src->shots) ReleaseVoice(v);
    src->shots.clear();
}

bool AudioMixer::IsPlaying(SourceId source) const {
    const Source* src = Find(source);
    if (!src) return false;
    return src->main.playing ||
           std::any_of(src->shots.begin(), src->shots.end(), [](const Voice& v) { return v.playing; });
}

double AudioMixer::PlaybackTime(SourceId source) const {
    const Source* src = Find(source);
    if (!src || !src->main.playing) return 0.0;
    // Position counts clip samples, so this is time within the clip, not time elapsed: at pitch 2,
    // one second of clock reads as 2.
    return src->main.position / src->main.clip->SampleRate();
}

void AudioMixer::SetListener(glm::vec3 position, glm::quat rotation) {
    listenerPosition = position;
    if (!listenerPlaced) listenerLastPosition = position;
    listenerPlaced = true;
    listenerRotation = glm::normalize(rotation);
}

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume = std::max(0.0f, std::isnan(volume) ? 0.0f : volume);
    backend->SetMasterGain(masterVolume);
}

AudioMixer::SourceMix AudioMixer::MixFor(const Source& src) const {
    const SourceSettings& s = src.settings;
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    glm::vec3 toSource = src.position - listenerPosition;
    float distance = glm::length(toSource);
    // Undoing the listener's rotation turns the world offset into right, up and ahead as the
    // listener sees them.
    glm::vec3 local = glm::inverse(listenerRotation) * toSource;

    SourceMix m;
    m.volume = s.mute ? 0.0f : std::max(0.0f, s.volume);
    // Blends from 1 towards the distance factor: a factor of 0 at blend 0.5 leaves 0.5.
    m.attenuation = 1.0f + (Attenuation(s, distance) - 1.0f) * blend;
    glm::vec3 centred{0.0f, 0.0f, -1.0f};
    // A source on top of the listener has no direction to divide out, so it is centred.
    glm::vec3 positional = distance > 1e-4f ? ToPan(local / distance) : centred;
    // The blend is not renormalised: a source to the right at blend 0.5 gives (0.5, 0, -0.5).
    m.direction = centred + (positional - centred) * blend;

    float pitch = std::clamp(std::isnan(s.pitch) ? 1.0f : s.pitch, 0.0f, maxPitch);
    float doppler = std::clamp(s.dopplerLevel, 0.0f, 5.0f) * blend;
    if (doppler > 0.0f && distance > 1e-4f) {
        // Velocities along the line from source to listener; closing in raises the pitch.
        glm::vec3 sourceToListener = -toSource / distance;
        // Staying below the speed of sound keeps the divisor in the shift positive.
        float limit = speedOfSound * 0.99f;
        float vListener = std::clamp(glm::dot(listenerVelocity, sourceToListener) * doppler, -limit, limit);
        float vSource = std::clamp(glm::dot(src.velocity, sourceToListener) * doppler, -limit, limit);
        // A source closing in at 50 units per second on a still listener gives 343 / 293, about
        // 1.17.
        float shift = (speedOfSound - vListener) / (speedOfSound - vSource);
        // Applied after the maxPitch clamp, so the final rate can reach twice maxPitch; a pitch of
        // 0 stays 0.
        pitch *= std::clamp(shift, 0.5f, 2.0f);
    }
    m.pitch = pitch;
    m.loop = s.loop;
    return m;
}

VoiceParams AudioMixer::ParamsFor(const SourceMix& mix, const Voice& voice, bool isMain) {
    VoiceParams p;
    p.gain = mix.volume * voice.volumeScale * mix.attenuation;
    p.direction = mix.direction;
    p.pitch = mix.pitch;
    p.loop = isMain && mix.loop;
    return p;
}

void AudioMixer::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0)) return;
    clock += seconds;
    float dt = static_cast<float>(seconds);
    // Must precede the source loop, because MixFor reads the listener's velocity.
    listenerVelocity = Velocity(listenerLastPosition, listenerPosition, dt);
    listenerLastPosition = listenerPosition;

    // Plays the voice for this step; false once it has run out.
    auto step = [&](const SourceMix& mix, Voice& v, bool isMain) {
        if (!v.playing) return false;
        VoiceParams p = ParamsFor(mix, v, isMain);
        v.position += seconds * p.pitch * v.clip->SampleRate();
        double count = static_cast<double>(v.clip->SampleCount());
        if (v.position >= count) {
            if (!p.loop) return false;
            // The overshoot carries into the next round, so loops do not drift: position 4100 in a
            // 4000-sample clip becomes 100. A step longer than the clip wraps correctly too.
            v.position = std::fmod(v.position, count);
        }
        backend->Update(v.id, p);
        return true;
    };

    for (auto& [id, src] : sources) {
        // Tracked for silent sources as well, so a clip started later does not hear an old move as
        // one huge step.
        src.velocity = Velocity(src.lastPosition, src.position, dt);
        src.lastPosition = src.position;
        if (!src.main.playing && src.shots.empty()) continue;
        const SourceMix mix = MixFor(src);
        if (!step(mix, src.main, true)) StopVoice(src.main);
        for (Voice& v : src.shots)
            if (!step(mix, v, false)) ReleaseVoice(v);
        // Removal waits until the loop is over, since erasing inside it would invalidate the
        // iteration.
        std::erase_if(src.shots, [](const Voice& v) { return v.id == 0; });
    }
}

AudioBackend::VoiceId AudioMixer::MainVoice(SourceId source) const {
    const Source* src = Find(source);
    return src ? src->main.id : 0;
}

std::size_t AudioMixer::PlayingVoiceCount() const {
    std::size_t n = 0;
    for (const auto& [id, src] : sources) {
        n += src.main.playing;
        for (const Voice& v : src.shots) n += v.playing;
    }
    return n;
}

}  // namespace platform
