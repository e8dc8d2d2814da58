#include "kit/effects/KitSounds.h"

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kRate = platform::SoundSynth::sampleRate;
constexpr float kTwoPi = 6.2831853f;

struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388607.5f - 1.0f;
    }
};

// A click: a short burst of filtered noise and a ringing tone, starting at `at` seconds.
void Click(std::vector<float>& out, float at, float length, float tone, float level, std::uint32_t seed) {
    Noise n{seed};
    const int start = static_cast<int>(at * kRate), count = static_cast<int>(length * kRate);
    float low = 0.0f;
    for (int i = 0; i < count && start + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::exp(-t / (length * 0.25f));
        low += (n.Next() - low) * 0.35f;
        out[static_cast<std::size_t>(start + i)] += level * env * (0.6f * low + 0.4f * std::sin(kTwoPi * tone * t));
    }
}

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }

std::shared_ptr<const platform::AudioClip> Finish(std::string_view name, std::vector<float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0.0f)
        for (float& v : s) v *= platform::SoundSynth::peak / peak;
    return platform::AudioClip::FromFloat(std::string(name), std::move(s), kRate);
}

std::shared_ptr<const platform::AudioClip> Make(std::string_view name) {
    if (name == KitSounds::kReload) {
        std::vector<float> s = Silence(1.1f);
        Click(s, 0.05f, 0.08f, 900.0f, 0.7f, 11);   // magazine released
        Click(s, 0.55f, 0.07f, 1200.0f, 0.9f, 12);  // magazine seated
        Click(s, 0.85f, 0.1f, 700.0f, 1.0f, 13);    // bolt forward
        return Finish(name, std::move(s));
    }
    if (name == KitSounds::kShell) {
        std::vector<float> s = Silence(0.35f);
        for (int bounce = 0; bounce < 3; ++bounce)
            Click(s, 0.03f + bounce * 0.09f, 0.05f, 4200.0f - bounce * 500.0f, 0.5f / (bounce + 1), 20u + bounce);
        return Finish(name, std::move(s));
    }
    if (name == KitSounds::kDryFire) {
        std::vector<float> s = Silence(0.12f);
        Click(s, 0.0f, 0.05f, 2500.0f, 1.0f, 30);
        return Finish(name, std::move(s));
    }
    if (name == KitSounds::kPickup) {
        std::vector<float> s = Silence(0.3f);
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float f = t < 0.12f ? 660.0f : 990.0f;
            s[static_cast<std::size_t>(i)] = std::sin(kTwoPi * f * t) * std::exp(-std::fmod(t, 0.12f) * 14.0f) * 0.6f;
        }
        Click(s, 0.0f, 0.06f, 1500.0f, 0.5f, 40);
        return Finish(name, std::move(s));
    }
    if (name == KitSounds::kSwing) {
        std::vector<float> s = Silence(0.25f);
        Noise n{50};
        float low = 0.0f;
        for (int i = 0; i < static_cast<int>(s.size()); ++i) {
            const float t = static_cast<float>(i) / kRate;
            low += (n.Next() - low) * (0.05f + 0.3f * t / 0.25f);
            s[static_cast<std::size_t>(i)] = low * std::sin(3.14159f * t / 0.25f);
        }
        return Finish(name, std::move(s));
    }
    if (name == KitSounds::kBounce) {
        std::vector<float> s = Silence(0.2f);
        Click(s, 0.0f, 0.12f, 320.0f, 1.0f, 60);
        return Finish(name, std::move(s));
    }
    if (name == KitSounds::kImpact) {
        std::vector<float> s = Silence(0.18f);
        Click(s, 0.0f, 0.14f, 180.0f, 1.0f, 70);
        Click(s, 0.0f, 0.03f, 3000.0f, 0.4f, 71);
        return Finish(name, std::move(s));
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const platform::AudioClip> KitSounds::Get(std::string_view name) {
    if (auto clip = platform::SoundBank::Find(name)) return clip;
    auto clip = Make(name);
    if (clip) platform::SoundBank::Add(clip);
    return clip;
}

void KitSounds::AddToBank() {
    for (std::string_view name : {kReload, kShell, kDryFire, kPickup, kSwing, kBounce, kImpact}) Get(name);
}
