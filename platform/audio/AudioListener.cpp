/*
 * Links a scene component to the process-wide mixer. The static accessors go straight to the audio
 * system's current mixer and backend, so they work with no listener in the scene, and the
 * described fields reuse them.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(AudioListener, Component)
void AudioListener::Describe(Describer<AudioListener>& d) {
    d.Property("volume", &AudioListener::VolumeField, &AudioListener::SetVolumeField);
    d.Property<std::string>("device", &AudioListener::DeviceField, nullptr);
    d.Property<double>("deviceTime", &AudioListener::DeviceTimeField, nullptr);
}

float AudioListener::volume() { return AudioSystem::Get().mixer().MasterVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().mixer().SetMasterVolume(volume); }
std::string AudioListener::device() { return AudioSystem::Get().mixer().Backend().Name(); }
double AudioListener::deviceTime() { return AudioSystem::Get().mixer().Backend().DeviceTime().value_or(-1.0); }

void AudioListener::OnEnable() { AudioSystem::Get().SetListener(this); }
// Clears the slot only if this listener still holds it, so disabling an older listener leaves a
// newer one in place.
void AudioListener::OnDisable() { AudioSystem::Get().ClearListener(this); }

}  // namespace platform
