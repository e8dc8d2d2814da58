/*
 * Plays clips through a fixed set of child audio sources, so a sound normally needs no new object.
 * OnCreate builds the voices and registers the component as the shared instance; the static Play
 * goes through that instance while it is active and enabled, and otherwise asks the platform for a
 * one-off source. Both routes apply the same distance rule.
 */
#include "kit/effects/PositionalAudio.h"

#include "platform/scene/Describe.h"

#include <algorithm>

platform::Ref<PositionalAudio> PositionalAudio::instance;

BL_DEFINE_COMPONENT(PositionalAudio, platform::Component)

void PositionalAudio::Describe(platform::Describer<PositionalAudio>& d) { d.Field("voices", &PositionalAudio::voices); }

void PositionalAudio::OnCreate() {
    // A component created later replaces an earlier one here, so the static Play uses the latest.
    instance = this;
    const int count = std::clamp(voices, 1, 64);
    sources_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        platform::Object& voice = object().CreateChild("Voice" + std::to_string(i));
        auto& source = voice.AddComponent<platform::AudioSource>();
        source.playOnAwake = false;
        sources_.emplace_back(&source);
    }
}

platform::AudioSource* PositionalAudio::PlayClipAtPos(std::shared_ptr<const platform::AudioClip> clip, glm::vec3 position,
                                                      float volume, float spatialBlend, float pitch, float minDistance,
                                                      float maxDistance) {
    if (!clip || sources_.empty()) return nullptr;
    // A free voice first; else the next in turn.
    platform::AudioSource* chosen = nullptr;
    // Starts at next_ and wraps round: with four voices and next_ at 3, the order tried is 3, 0,
    // 1, 2.
    for (std::size_t i = 0; i < sources_.size() && !chosen; ++i) {
        platform::AudioSource* s = sources_[(next_ + i) % sources_.size()].get();
        if (s && !s->IsPlaying()) chosen = s;
    }
    // With every voice busy, the one at next_ is taken over and its current sound gives way to the
    // new one.
    if (!chosen) chosen = sources_[next_ % sources_.size()].get();
    next_ = (next_ + 1) % sources_.size();
    if (!chosen) return nullptr;
    chosen->transform().SetPosition(position);
    chosen->volume = volume;
    chosen->spatialBlend = spatialBlend;
    chosen->pitch = pitch;
    chosen->minDistance = minDistance;
    // Keeps the far distance beyond the near one: a minimum of 5 with a maximum of 2 gives 5.01.
    chosen->maxDistance = std::max(maxDistance, minDistance + 0.01f);
    chosen->clip = std::move(clip);
    chosen->Play();
    return chosen;
}

platform::AudioSource* PositionalAudio::Play(std::shared_ptr<const platform::AudioClip> clip, glm::vec3 position,
                                             float volume, float spatialBlend, float pitch, float minDistance,
                                             float maxDistance) {
    if (PositionalAudio* pool = instance.get(); pool && pool->isActiveAndEnabled())
        return pool->PlayClipAtPos(std::move(clip), position, volume, spatialBlend, pitch, minDistance, maxDistance);
    platform::AudioMixer::SourceSettings s;
    s.volume = volume;
    s.spatialBlend = spatialBlend;
    s.pitch = pitch;
    s.minDistance = minDistance;
    s.maxDistance = std::max(maxDistance, minDistance + 0.01f);
    return platform::AudioSource::PlayClipAtPoint(std::move(clip), position, s);
}
