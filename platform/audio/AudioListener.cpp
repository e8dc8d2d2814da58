/*
 * Ties the scene's listener component to the shared AudioSystem: enabling registers it, disabling
 * clears it, and the volume lives in the mixer, so no component instance holds it.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(AudioListener, Component)
void AudioListener::Describe(Describer<AudioListener>&) {}

float AudioListener::volume() { return AudioSystem::Get().mixer().MasterVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().mixer().SetMasterVolume(volume); }

void AudioListener::OnEnable() { AudioSystem::Get().SetListener(this); }
void AudioListener::OnDisable() { AudioSystem::Get().ClearListener(this); }

}  // namespace platform
