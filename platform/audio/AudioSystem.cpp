#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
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
    sounding_.clear(); // their voices were on the old mixer
}

void AudioSystem::SetListener(AudioListener* listener) { listener_ = Ref<AudioListener>(listener); }

void AudioSystem::ClearListener(AudioListener* listener) {
    if (listener_.get() == listener) listener_.reset();
}

AudioListener* AudioSystem::listener() const { return listener_.get(); }

void AudioSystem::Follow(AudioSource& source) { sounding_.emplace_back(&source); }

void AudioSystem::OnLateUpdate() {
    // Destroying a finished one-shot holder is deferred to the end of the frame, so the list
    // does not change under this pass.
    std::erase_if(sounding_, [](const Ref<AudioSource>& r) {
        AudioSource* s = r.get();
        return !s || !s->FollowWhileSounding();
    });
    if (AudioListener* l = listener_.get()) mixer_->SetListener(l->transform().position(), l->transform().rotation());
    mixer_->Advance(Time::unscaledDeltaTime());
}

}  // namespace platform
