/*
 * Plays the mixer's voices on an OpenAL device. Open sets up device, context and a fixed listener;
 * after that each voice handle maps to at most one device source, and Start attaches a cached
 * 16-bit copy of the clip to it. Start and Update both push their parameters through Apply, which
 * also turns pitch 0 into a pause. Calls that touch sources, buffers or the listener first make
 * this backend's context current, because OpenAL calls act on whichever context is current.
 */
#include "platform/audio/internal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include <glm/geometric.hpp>

namespace platform {

namespace {
// OpenAL rejects a pitch of 0; a held voice is paused instead.
constexpr float minAlPitch = 1e-3f;
}  // namespace

struct OpenAlBackend::Impl {
    struct Voice {
        ALuint source = 0;  // 0: no device source was available, the voice is silent
        std::shared_ptr<const AudioClip> clip;
        bool held = false;  // paused because the pitch is 0
    };
    // Holds the clip weakly so the cache does not keep it alive; clip ids are not reused within
    // the process, so a new clip cannot hit a stale entry.
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCGETINTEGER64VSOFT getInteger64 = nullptr; // set when the device has a sample clock
    std::string deviceName;
    std::unordered_map<VoiceId, Voice> voices;
    std::unordered_map<std::uint64_t, Buffer> buffers;
    VoiceId nextVoice = 1;

    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source, and the context goes before its device. The null checks let this also clean up after
    // an Open that stopped halfway.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [id, v] : voices)
                if (v.source) {
                    alSourceStop(v.source);
                    alDeleteSources(1, &v.source);
                }
            for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Frees device copies of clips nobody holds any more. Stopped voices drop their clip, so an
    // expired clip is attached to no source.
    void PurgeBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Returns the device copy of the clip, uploading it on first use, or 0 on failure. Failures
    // are not cached, so the next Start tries again. Purging happens only on a miss, so replaying
    // a cached clip costs one lookup.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip->Id()); it != buffers.end()) return it->second.buffer;
        PurgeBuffers();
        // Clears any error left by earlier calls, so the check below reports only on alGenBuffers.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        std::vector<std::int16_t> pcm = clip->ToInt16();
        // The size is in bytes: one second at 22050 Hz is 44100.
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip->Id(), Buffer{clip, buffer});
        return buffer;
    }

    // Pushes the mixer's parameters to the device source and pauses or resumes it when the hold
    // state changes. Does nothing for a voice without a source.
    static void Apply(Voice& v, const VoiceParams& p) {
        if (!v.source) return;
        glm::vec3 dir = p.direction;
        float len = glm::length(dir);
        // Only the direction matters, so it is scaled to length 1: (3, 0, -4) becomes (0.6, 0,
        // -0.8). A near-zero vector cannot be normalised and is centred instead.
        dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 0.0f, -1.0f);
        alSource3f(v.source, AL_POSITION, dir.x, dir.y, dir.z);
        alSourcef(v.source, AL_GAIN, std::max(0.0f, p.gain));
        alSourcef(v.source, AL_PITCH, std::max(minAlPitch, p.pitch));
        alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        bool hold = p.pitch <= 0.0f;
        // Acts only on a change of hold. The state checks keep a voice that already ran out or was
        // stopped from being started again when its pitch rises above 0.
        if (v.clip && hold != v.held) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (hold && state == AL_PLAYING) alSourcePause(v.source);
            if (!hold && state == AL_PAUSED) alSourcePlay(v.source);
        }
        v.held = hold;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName) {
    // OpenAL Soft prints its own errors to stderr, a second and cryptic line beside the one the
    // caller writes when no device opens. A level the user set (ALSOFT_LOGLEVEL=3) is kept.
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    // On this and the later early returns, Impl's destructor releases whatever was opened so far.
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || alcMakeContextCurrent(impl->context) != ALC_TRUE) return nullptr;
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->deviceName = name ? name : "";
    if (alcIsExtensionPresent(impl->device, "ALC_SOFT_device_clock"))
        impl->getInteger64 =
            reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(impl->device, "alcGetInteger64vSOFT"));
    // The mixer applies attenuation and Doppler itself; OpenAL only pans and resamples.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Forward vector, then up vector: looking along -z with +y up, which matches the axes of
    // VoiceParams::direction.
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::string OpenAlBackend::Name() const { return "openal:" + impl->deviceName; }

AudioBackend::VoiceId OpenAlBackend::CreateVoice() {
    impl->MakeCurrent();
    Impl::Voice v;
    alGetError();
    alGenSources(1, &v.source);
    // When the device has no source left the handle is still created, with source 0, and the calls
    // on it skip the device work.
    if (alGetError() != AL_NO_ERROR) {
        v.source = 0;
    } else {
        // Positions are relative to the listener, so the pan direction can be used as the position
        // directly.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    VoiceId id = impl->nextVoice++;
    impl->voices.emplace(id, std::move(v));
    return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
    auto it = impl->voices.find(voice);
    if (it == impl->voices.end()) return;
    impl->MakeCurrent();
    if (it->second.source) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    impl->voices.erase(it);
}

void OpenAlBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    auto it = impl->voices.find(voice);
    if (it == impl->voices.end() || !clip) return;
    impl->MakeCurrent();
    Impl::Voice& v = it->second;
    v.clip = std::move(clip);
    v.held = false;
    if (!v.source) return;
    // OpenAL does not allow the buffer of a playing or paused source to be changed, so the source
    // is stopped first.
    alSourceStop(v.source);
    ALuint buffer = impl->BufferFor(v.clip);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    Impl::Apply(v, params);
    alSourcePlay(v.source);
    // Apply cannot pause a source that is not yet playing, so a voice started at pitch 0 is paused
    // here, right at its start; a later Update with a higher pitch resumes it.
    if (v.held) alSourcePause(v.source);
}

void OpenAlBackend::Update(VoiceId voice, const VoiceParams& params) {
    auto it = impl->voices.find(voice);
    if (it == impl->voices.end()) return;
    impl->MakeCurrent();
    Impl::Apply(it->second, params);
}

void OpenAlBackend::Stop(VoiceId voice) {
    auto it = impl->voices.find(voice);
    if (it == impl->voices.end()) return;
    impl->MakeCurrent();
    Impl::Voice& v = it->second;
    if (v.source) {
        alSourceStop(v.source);
        // Detaching the buffer and dropping the clip below let PurgeBuffers delete the device copy
        // once no one else holds the clip.
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.clip.reset();
    v.held = false;
}

void OpenAlBackend::SetMasterGain(float gain) {
    impl->MakeCurrent();
    // Listener gain scales all sources in the context; OpenAL rejects negative values, hence the
    // clamp.
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

std::optional<double> OpenAlBackend::DeviceTime() const {
    if (!impl->getInteger64) return std::nullopt;
    ALCint64SOFT nanoseconds = 0;
    // Drops an older error so that the check after the query concerns the clock alone.
    alcGetError(impl->device);
    impl->getInteger64(impl->device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    if (alcGetError(impl->device) != ALC_NO_ERROR) return std::nullopt;
    // 2,500,000,000 ns gives 2.5 s.
    return static_cast<double>(nanoseconds) * 1e-9;
}

// Counts voices that own a device source, whether or not they are playing.
std::size_t OpenAlBackend::AudibleVoiceCount() const {
    return static_cast<std::size_t>(std::count_if(impl->voices.begin(), impl->voices.end(),
                                                  [](const auto& kv) { return kv.second.source != 0; }));
}

std::size_t OpenAlBackend::BufferCount() const { return impl->buffers.size(); }

// Asks the device rather than the mixer; a held voice is paused and so reports false.
bool OpenAlBackend::DeviceIsPlaying(VoiceId voice) const {
    auto it = impl->voices.find(voice);
    if (it == impl->voices.end() || !it->second.source) return false;
    impl->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform
