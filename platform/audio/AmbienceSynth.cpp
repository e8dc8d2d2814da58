#include "platform/audio/AmbienceSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr float kTau = 6.2831853f;

struct Noise {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
    }
};

// One-pole low-pass: k near 0 keeps only the lowest frequencies.
struct LowPass {
    float k, y = 0;
    float operator()(float x) { return y += k * (x - y); }
};

// A slow envelope that repeats a whole number of times per loop, so the loop has no seam.
float Swell(float t, float loop, int cycles, float phase) { return 0.5f + 0.5f * std::sin(kTau * (t / loop * cycles) + phase); }

// Smooth bump of `width` seconds centred at `at` (wrapping around the loop).
float Bump(float t, float at, float width, float loop) {
    float d = std::fmod(std::abs(t - at) + loop * 0.5f, loop) - loop * 0.5f;
    return std::exp(-d * d / (width * width));
}

std::vector<float> Render(AmbienceBed bed) {
    const int n = static_cast<int>(AmbienceSynth::seconds * AmbienceSynth::sampleRate);
    const float loop = AmbienceSynth::seconds, sr = AmbienceSynth::sampleRate;
    std::vector<float> out(static_cast<std::size_t>(n));
    Noise noise{0x9E3779B9u + static_cast<std::uint32_t>(bed) * 7919u};
    LowPass low{0.02f}, mid{0.12f}, rumble{0.004f};
    // Two passes over the loop: the first settles the filters so the second starts where it ends.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i) {
            const float t = i / sr;
            const float w = noise.Next();
            float s = 0;
            switch (bed) {
            case AmbienceBed::DesertWind: {
                float gust = 0.35f + 0.65f * Swell(t, loop, 2, 0.0f) * Swell(t, loop, 5, 1.3f);
                s = low(w) * 3.0f * gust + (mid(w) - low.y) * 0.6f * gust * gust;
                s += 0.05f * std::sin(kTau * 190 * t) * Bump(t, 7.5f, 0.05f, loop); // a rope slapping the mast
                break;
            }
            case AmbienceBed::CityTraffic: {
                float hum = rumble(w) * 6.0f + 0.08f * std::sin(kTau * 55 * t) * Swell(t, loop, 3, 0.4f);
                float cars = 0;
                for (float at : {1.5f, 5.0f, 9.2f}) cars += Bump(t, at, 0.9f, loop);
                s = hum + mid(w) * 0.5f * cars;
                // A distant horn: two tones a major third apart.
                float horn = Bump(t, 6.8f, 0.18f, loop);
                s += horn * 0.06f * (std::sin(kTau * 415 * t) + std::sin(kTau * 523 * t));
                break;
            }
            case AmbienceBed::TownCalls: {
                s = low(w) * 1.6f * (0.5f + 0.5f * Swell(t, loop, 3, 0.7f));
                // A far voice: a held, gently wavering tone with a soft vowel (two formants).
                float call = Bump(t, 4.0f, 1.1f, loop) + 0.7f * Bump(t, 10.0f, 0.8f, loop);
                float f0 = 290 + 14 * std::sin(kTau * 5.0f * t);
                float voice = std::sin(kTau * f0 * t) + 0.5f * std::sin(kTau * 2 * f0 * t) + 0.25f * std::sin(kTau * 3 * f0 * t);
                s += 0.05f * call * voice;
                // Bird chirps: short rising sweeps.
                for (float at : {2.1f, 2.35f, 8.4f}) {
                    float b = Bump(t, at, 0.04f, loop);
                    s += 0.04f * b * std::sin(kTau * (2600 + 1800 * (t - at)) * t);
                }
                break;
            }
            case AmbienceBed::SeaNight: {
                float waves = 0.3f + 0.7f * Swell(t, loop, 3, 0.0f);
                s = low(w) * 3.5f * waves + (mid(w) - low.y) * 0.25f * waves * waves;
                s += rumble(w) * 4.0f + 0.05f * std::sin(kTau * 41 * t) + 0.03f * std::sin(kTau * 82 * t);
                break;
            }
            }
            if (pass == 1) out[static_cast<std::size_t>(i)] = s;
        }
    // Blend the last quarter second into the start so the filters' state leaves no click.
    const int fade = static_cast<int>(0.25f * sr);
    float peak = 1e-6f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    for (float& v : out) v = v / peak * 0.7f;
    for (int i = 0; i < fade; ++i) {
        float a = static_cast<float>(i) / fade;
        auto& head = out[static_cast<std::size_t>(i)];
        head = head * a + out[static_cast<std::size_t>(n - fade + i)] * (1 - a);
    }
    out.resize(static_cast<std::size_t>(n - fade));
    return out;
}

} // namespace

const char* AmbienceSynth::NameOf(AmbienceBed bed) {
    switch (bed) {
    case AmbienceBed::DesertWind: return "DesertWind";
    case AmbienceBed::CityTraffic: return "CityTraffic";
    case AmbienceBed::TownCalls: return "TownCalls";
    case AmbienceBed::SeaNight: return "SeaNight";
    }
    return "?";
}

std::shared_ptr<const AudioClip> AmbienceSynth::Make(AmbienceBed bed) {
    return AudioClip::FromFloat(std::string("Ambience") + NameOf(bed), Render(bed), sampleRate);
}

} // namespace platform
