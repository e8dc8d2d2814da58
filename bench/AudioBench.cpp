// Start-up cost of synthesising the game's sounds, and per-frame mixer cost.
#include <cmath>

#include <benchmark/benchmark.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundSynth.h"

namespace {

void SynthAllSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::SoundSynth::MakeAll());
}
BENCHMARK(SynthAllSounds)->Unit(benchmark::kMillisecond);

// One frame of a busy mission: N positional sources moving, each with a looping clip, every
// eighth also starting a one-shot.
void MixerFrame(benchmark::State& state) {
    platform::AudioMixer mixer(std::make_unique<platform::NullAudioBackend>());
    auto clip = platform::SoundSynth::Make(platform::SynthSound::Footstep);
    platform::AudioMixer::SourceSettings s;
    s.spatialBlend = 1.0f;
    s.rolloff = platform::AudioMixer::Rolloff::Linear;
    s.maxDistance = 10.0f;
    s.loop = true;
    std::vector<platform::AudioMixer::SourceId> ids;
    for (int i = 0; i < state.range(0); ++i) {
        auto id = mixer.CreateSource();
        mixer.Configure(id, s);
        mixer.Play(id, clip);
        ids.push_back(id);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 30.0f;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            float a = t + static_cast<float>(i);
            mixer.SetSourcePosition(ids[i], {std::sin(a), 0.0f, std::cos(a) * 5.0f});
            if (i % 8 == 0) mixer.PlayOneShot(ids[i], clip);
        }
        mixer.Advance(1.0 / 30.0);
    }
}
BENCHMARK(MixerFrame)->Arg(16)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
