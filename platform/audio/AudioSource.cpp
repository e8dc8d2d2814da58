/*
 * Ties a component's fields to a source inside the mixer that AudioSystem owns. Play and
 * PlayOneShot create or refresh that source, have the system follow it and then start the voice;
 * from then on the system calls FollowWhileSounding in its late step, which pushes fields and
 * position until the source is silent. The shared state is slot: its id means something only while
 * its generation matches the system's, so mixer calls go through Current or Sync first.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

namespace platform {

BL_DEFINE_COMPONENT(AudioSource, Component)
void AudioSource::Describe(Describer<AudioSource>& d) {
    d.Property("clip", &AudioSource::clipName, &AudioSource::SetClipName);
    d.Field("volume", &AudioSource::volume);
    d.Field("pitch", &AudioSource::pitch);
    d.Field("spatialBlend", &AudioSource::spatialBlend);
    d.Field("minDistance", &AudioSource::minDistance);
    d.Field("maxDistance", &AudioSource::maxDistance);
    d.Field("rolloffMode", &AudioSource::rolloffMode);
    d.Field("dopplerLevel", &AudioSource::dopplerLevel);
    d.Field("bypassEffects", &AudioSource::bypassEffects);
    d.Field("bypassListenerEffects", &AudioSource::bypassListenerEffects);
    d.Field("bypassReverbZones", &AudioSource::bypassReverbZones);
    d.Field("loop", &AudioSource::loop);
    d.Field("mute", &AudioSource::mute);
    d.Field("playOnAwake", &AudioSource::playOnAwake);
    // The null setter makes the property read-only, and the cast gives the null pointer the setter
    // type the template expects.
    d.Property("isPlaying", &AudioSource::IsPlaying, static_cast<void (AudioSource::*)(bool)>(nullptr));
    d.Op("Play", &AudioSource::Play);
    d.Op("Stop", &AudioSource::Stop);
}

// Slot's copy constructor copies nothing, so the copy shares the clip and the field values but
// starts with id 0 and makes its own mixer source when first played.
AudioSource::AudioSource(const AudioSource& other) = default;

AudioMixer::SourceSettings AudioSource::Settings() const {
    AudioMixer::SourceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.spatialBlend = spatialBlend;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    s.rolloff = rolloffMode == AudioRolloffMode::Linear ? AudioMixer::Rolloff::Linear : AudioMixer::Rolloff::Logarithmic;
    s.dopplerLevel = dopplerLevel;
    s.loop = loop;
    s.mute = mute;
    return s;
}

// Id 0 means no source yet. The generation matters because ids start over on a new mixer, where an
// old id could name another component's source.
bool AudioSource::Current() const { return slot.id && slot.generation == AudioSystem::Get().generation(); }

AudioMixer::SourceId AudioSource::Sync() {
    AudioSystem& system = AudioSystem::Get();
    // followed is cleared with the new id because Open emptied the system's list; if it stayed
    // true, SyncToSound would never list this source again.
    if (!Current()) {
        slot.id = system.mixer().CreateSource();
        slot.generation = system.generation();
        slot.followed = false;
    }
    AudioMixer::SourceSettings wanted = Settings();
    // Configure runs only when the mixer has no settings for this id or they differ, so an
    // unchanged source costs a comparison per frame.
    if (const AudioMixer::SourceSettings* had = system.mixer().Settings(slot.id); !had || !(*had == wanted))
        system.mixer().Configure(slot.id, wanted);
    // Not followed means not synced since it last fell silent: where it was then is no start of a move.
    system.mixer().SetSourcePosition(slot.id, transform().position(), !slot.followed);
    return slot.id;
}

AudioMixer::SourceId AudioSource::SyncToSound() {
    const AudioMixer::SourceId id = Sync();
    // The flag is set after Sync, which reads it to tell a fresh start from a move. It also keeps
    // a source that is played again while sounding from being listed twice.
    if (!slot.followed) {
        slot.followed = true;
        AudioSystem::Get().Follow(*this);
    }
    return id;
}

// Returning false makes the system drop the source from its list, so followed must be cleared on
// those paths for the next Play to list it again. The system calls this before it advances the
// mixer clock, so a clip that ends in that advance is noticed one frame later.
bool AudioSource::FollowWhileSounding() {
    if (isDestroying() || !Current()) {
        slot.followed = false;
        return false;
    }
    if (!IsPlaying()) {
        slot.followed = false;
        // A one-shot holder goes once its clip has played (the destroy lands at the end of the frame).
        if (slot.removeWhenDone) Destroy(object());
        return false;
    }
    Sync();
    return true;
}

// A source whose object is switched on but whose parent is still being switched on (its enable
// step comes later in the same activation) may already play.
bool AudioSource::CanPlay() const { return enabled() && object().activeSelf() && !isDestroying(); }

void AudioSource::Play() {
    if (!CanPlay()) {
        Log::Debug("AudioSource.Play on a switched-off or disabled source of " + object().name + " ignored");
        return;
    }
    // SyncToSound runs before the voice starts, so the clip begins with the current fields and
    // position.
    AudioSystem::Get().mixer().Play(SyncToSound(), clip);
}

void AudioSource::Stop() {
    // The source stays listed until the next late step finds it silent. For a PlayClipAtPoint
    // holder that step also destroys the object, so Stop ends it early.
    if (Current()) AudioSystem::Get().mixer().Stop(slot.id);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay() || !oneShot) return;
    AudioSystem::Get().mixer().PlayOneShot(SyncToSound(), std::move(oneShot), volumeScale);
}

bool AudioSource::IsPlaying() const { return Current() && AudioSystem::Get().mixer().IsPlaying(slot.id); }

float AudioSource::time() const {
    return Current() ? static_cast<float>(AudioSystem::Get().mixer().PlaybackTime(slot.id)) : 0.0f;
}

std::string AudioSource::clipName() const { return clip ? clip->Name() : std::string(); }

void AudioSource::SetClipName(std::string name) {
    // Only the field changes. Settings carries no clip, so a voice that already sounds keeps its
    // old clip until the next Play.
    clip = SoundBank::Find(name);
    if (!clip && !name.empty()) Log::Warning("AudioSource: no sound named \"" + name + "\"");
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, glm::vec3 position, float volume) {
    AudioMixer::SourceSettings s;
    s.volume = volume;
    s.spatialBlend = 1.0f;
    return PlayClipAtPoint(std::move(clip), position, s);
}

// loop and mute are not taken from settings; they keep the component's default of false, since a
// looping clip would never fall silent and its holder would never be removed.
AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, glm::vec3 position,
                                          const AudioMixer::SourceSettings& settings) {
    if (!clip) return nullptr;
    Object& holder = CreateObject("One shot audio");
    holder.transform().SetPosition(position);
    AudioSource& source = holder.AddComponent<AudioSource>();
    // The explicit Play below is the one start; with this left on, a later enable would start the
    // clip again.
    source.playOnAwake = false;
    source.clip = std::move(clip);
    source.volume = settings.volume;
    source.pitch = settings.pitch;
    source.spatialBlend = settings.spatialBlend;
    source.minDistance = settings.minDistance;
    source.maxDistance = settings.maxDistance;
    source.rolloffMode =
        settings.rolloff == AudioMixer::Rolloff::Linear ? AudioRolloffMode::Linear : AudioRolloffMode::Logarithmic;
    source.dopplerLevel = settings.dopplerLevel;
    // FollowWhileSounding reads this once the clip is over. Slot copies nothing, so a copy of the
    // holder does not remove itself.
    source.slot.removeWhenDone = true;
    source.Play();
    // The pointer is good only until the holder is destroyed, so callers must not keep it past the
    // clip's end.
    return &source;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // A source made on an older mixer went with that mixer, so only a current one is destroyed.
    // Clearing the id makes Current false for any later call.
    if (Current()) AudioSystem::Get().mixer().DestroySource(slot.id);
    slot.id = 0;
}

}  // namespace platform
