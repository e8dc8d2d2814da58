#pragma once
// Plays a clip at a world position from a ring of audio sources made once, so gunfire and impacts
// create no objects while a level plays. The oldest voice is reused when all are busy.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class PositionalAudio : public platform::Component {
    BL_COMPONENT(PositionalAudio)
public:
    int voices = 16;  // sources made when created

    void OnCreate() override;

    // Plays `clip` once at `position`; returns the voice used (null for a null clip).
    platform::AudioSource* PlayClipAtPos(std::shared_ptr<const platform::AudioClip> clip, glm::vec3 position,
                                         float volume = 1.0f, float spatialBlend = 1.0f, float pitch = 1.0f,
                                         float minDistance = 1.0f, float maxDistance = 500.0f);

    // Through the scene's PositionalAudio when there is one, else a one-off source.
    static platform::AudioSource* Play(std::shared_ptr<const platform::AudioClip> clip, glm::vec3 position,
                                       float volume = 1.0f, float spatialBlend = 1.0f, float pitch = 1.0f,
                                       float minDistance = 1.0f, float maxDistance = 500.0f);
    static platform::Ref<PositionalAudio> instance;

private:
    std::vector<platform::Ref<platform::AudioSource>> sources_;
    std::size_t next_ = 0;
};
