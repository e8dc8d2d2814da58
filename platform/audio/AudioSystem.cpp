#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"

namespace platform {

AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>(std::make_unique<NullAudioBackend>())) {}

AudioSystem& AudioSystem::Get() {
    // Never destroyed: components may still be torn down during static destruction.
    static AudioSystem* instance = [] {
        auto* s = new AudioSystem();
        Engine::Get().AddSystem(s);
        return s;
    }();
    return *instance;
}

void AudioSystem::Open(AudioBackendKind kind, const std::string& deviceName) {
    float master = mixer_->MasterVolume();
    mixer_.reset();  // close the old device before a new one opens
    mixer_ = std::make_unique<AudioMixer>(OpenAudioBackend(kind, deviceName));
    mixer_->SetMasterVolume(master);
    ++generation_;
}

void AudioSystem::SetListener(AudioListener* listener) { listener_ = Ref<AudioListener>(listener); }

void AudioSystem::ClearListener(AudioListener* listener) {
    if (listener_.get() == listener) listener_.reset();
}

AudioListener* AudioSystem::listener() const { return listener_.get(); }

void AudioSystem::OnLateUpdate() {
    if (AudioListener* l = listener_.get()) mixer_->SetListener(l->transform().position(), l->transform().rotation());
    mixer_->Advance(Time::unscaledDeltaTime());
}

}  // namespace platform
