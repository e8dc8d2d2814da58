/*
 * Synthesises the kit's sounds in code and keeps them in the platform's SoundBank. Get asks the
 * bank first, then Make, then the platform's own set; what Make builds goes into the bank under
 * its name for the next request. Make fills a buffer sample by sample, with MakeReport for guns
 * and mostly Click for the rest, and Finish scales it to a common peak. Noise is seeded with
 * constants, so a name yields the same clip on every run.
 */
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

// A linear congruential generator that relies on 32-bit wrap-around. Its low bits repeat quickly,
// so Next uses only the upper 24.
struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Maps 0 to -1 and the largest 24-bit value, 16777215, to 1.
        return static_cast<float>(state >> 8) / 8388607.5f - 1.0f;
    }
};

// A click: a short burst of filtered noise and a ringing tone, starting at `at` seconds.
void Click(std::vector<float>& out, float at, float length, float tone, float level, std::uint32_t seed) {
    Noise n{seed};
    const int start = static_cast<int>(at * kRate), count = static_cast<int>(length * kRate);
    float low = 0.0f;
    // A click that runs past the end of the buffer is cut off there.
    for (int i = 0; i < count && start + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Reaches e^-4, about 2 percent, at the end of the click whatever its length, so it stops
        // without an audible edge.
        const float env = std::exp(-t / (length * 0.25f));
        // A one-pole low-pass: each sample moves 35 percent of the way to the new noise value,
        // which takes the hiss out.
        low += (n.Next() - low) * 0.35f;
        // Added to what is there, so clicks can overlap in one buffer.
        out[static_cast<std::size_t>(start + i)] += level * env * (0.6f * low + 0.4f * std::sin(kTwoPi * tone * t));
    }
}

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// Scales the loudest sample to the common peak; an all-zero buffer is left alone to avoid dividing
// by zero. Levels inside one clip therefore matter only relative to each other: the reload's 0.7,
// 0.9 and 1.0 keep their ratios, while the level of a lone click has no effect.
std::shared_ptr<const platform::AudioClip> Finish(std::string_view name, std::vector<float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0.0f)
        for (float& v : s) v *= platform::SoundSynth::peak / peak;
    return platform::AudioClip::FromFloat(std::string(name), std::move(s), kRate);
}

// A gun's report: the muzzle crack, the blast, the low thump of the pressure wave and the tail of
// the surroundings answering, each noise shaped by one-pole filters.
struct Report {
    float length;       // seconds
    float crackDecay;   // seconds
    float crackLevel;
    float blastCutoff;  // Hz
    float blastDecay;
    float thumpHz;      // settles here from twice as high
    float thumpDecay;
    float thumpLevel;
    float tailDecay;
    float tailLevel;
    float echoDelay = 0.0f;  // seconds; 0: none
};

// One white noise stream feeds three low-pass filters, and each layer fades at its own rate. Every
// decay is a divisor and must be above zero.
std::vector<float> MakeReport(const Report& r, std::uint32_t seed) {
    std::vector<float> s = Silence(r.length);
    Noise n{seed};
    // Filter step for a cutoff in Hz: between 0 and 1 for a positive cutoff, and nearer 1,
    // following the input more closely, the higher it is.
    const auto coefficient = [](float hz) { return 1.0f - std::exp(-kTwoPi * hz / kRate); };
    const float blastA = coefficient(r.blastCutoff), crackA = coefficient(3000.0f), tailA = coefficient(600.0f);
    float crackLow = 0.0f, blastLow = 0.0f, tailLow = 0.0f, phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float white = n.Next();
        crackLow += (white - crackLow) * crackA;
        blastLow += (white - blastLow) * blastA;
        tailLow += (white - tailLow) * tailA;
        // The phase is summed step by step because the pitch changes; computing it from t and the
        // current pitch would bend the sweep. The pistol's 120 Hz thump starts at 240 Hz and is
        // near 164 Hz after 0.03 s.
        phase += kTwoPi * r.thumpHz * (1.0f + std::exp(-t / 0.03f)) / kRate;
        // The noise minus its low-passed copy leaves the high part, the sharp crack.
        s[i] = r.crackLevel * (white - crackLow) * std::exp(-t / r.crackDecay) +
               blastLow * 2.0f * std::exp(-t / r.blastDecay) +
               r.thumpLevel * std::sin(phase) * std::exp(-t / r.thumpDecay) +
               r.tailLevel * tailLow * 3.0f * std::exp(-t / r.tailDecay);
    }
    if (r.echoDelay > 0.0f) {
        const std::size_t delay = static_cast<std::size_t>(r.echoDelay * kRate);
        // Runs from the end backwards so that s[i - delay] is still without echo. Forwards, the
        // echo would feed on itself and repeat.
        for (std::size_t i = s.size(); i-- > delay;) s[i] += 0.3f * s[i - delay];
    }
    // A short fade-out so the clip never ends on a click.
    const std::size_t fade = std::min<std::size_t>(s.size(), kRate / 50);
    // Counts from the last sample, which becomes 0, back to nearly full level a fiftieth of a
    // second earlier.
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return s;
}

// Returns null for a name it has no recipe for, which Get uses to go on to the platform's sounds.
std::shared_ptr<const platform::AudioClip> Make(std::string_view name) {
    const struct {
        std::string_view name;
        Report report;
    } reports[] = {
        {KitSounds::kPistolShot, {0.4f, 0.003f, 0.7f, 3500.0f, 0.04f, 120.0f, 0.05f, 0.5f, 0.12f, 0.2f}},
        {KitSounds::kSmgShot, {0.3f, 0.002f, 0.8f, 4000.0f, 0.025f, 140.0f, 0.035f, 0.4f, 0.08f, 0.15f}},
        {KitSounds::kShotgunShot, {0.9f, 0.005f, 0.5f, 1600.0f, 0.11f, 58.0f, 0.14f, 1.0f, 0.3f, 0.35f}},
        {KitSounds::kSniperShot, {1.2f, 0.002f, 1.0f, 2200.0f, 0.08f, 50.0f, 0.12f, 0.9f, 0.35f, 0.35f, 0.28f}},
    };
    // The seed comes from the position in the table, so each gun has its own noise and reordering
    // the rows changes how they sound.
    for (std::size_t i = 0; i < std::size(reports); ++i)
        if (name == reports[i].name) return Finish(name, MakeReport(reports[i].report, 90u + static_cast<std::uint32_t>(i)));

    if (name == KitSounds::kReload) {
        std::vector<float> s = Silence(1.1f);
        Click(s, 0.05f, 0.08f, 900.0f, 0.7f, 11);   // magazine released
        Click(s, 0.55f, 0.07f, 1200.0f, 0.9f, 12);  // magazine seated
        Click(s, 0.85f, 0.1f, 700.0f, 1.0f, 13);    // bolt forward
        return Finish(name, std::move(s));
    }
    if (name == KitSounds::kShell) {
        std::vector<float> s = Silence(0.35f);
        // Bounces at 0.03, 0.12 and 0.21 s, each lower and weaker: 4200, 3700 and 3200 Hz at
        // levels 0.5, 0.25 and about 0.17.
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
            // The fmod restarts the decay every 0.12 s, so the tone is struck at 0, 0.12 and 0.24
            // s: once at 660 Hz, then twice at 990.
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
            // The filter opens from 0.05 to 0.35 over the clip, so the swish grows brighter as it
            // goes.
            low += (n.Next() - low) * (0.05f + 0.3f * t / 0.25f);
            // Half a sine wave, zero at both ends, swells and fades the noise without a click.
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
        // A low thud with a much shorter bright tick on the same start.
        Click(s, 0.0f, 0.14f, 180.0f, 1.0f, 70);
        Click(s, 0.0f, 0.03f, 3000.0f, 0.4f, 71);
        return Finish(name, std::move(s));
    }
    return nullptr;
}

}  // namespace

// Since the bank is asked first, a clip already stored under a kit name is used instead of the
// synthesised one.
std::shared_ptr<const platform::AudioClip> KitSounds::Get(std::string_view name) {
    if (auto clip = platform::SoundBank::Find(name)) return clip;
    if (auto clip = Make(name)) {
        platform::SoundBank::Add(clip);
        return clip;
    }
    // One of the platform's own sounds ("Gunshot", "SilencedShot", ...) in a scene that has not
    // made them yet: without them a rifle would fire in silence.
    if (!platform::SoundBank::Find("Gunshot")) {
        // Once "Gunshot" is in the bank this branch is skipped, so an unknown name returns null
        // without building the platform's set again.
        platform::SoundBank::AddSynthesised();
        return platform::SoundBank::Find(name);
    }
    return nullptr;
}

// Makes the clips ahead of play, so the first shot or reload does not wait for synthesis. The
// results can be dropped because the bank keeps them.
void KitSounds::AddToBank() {
    for (std::string_view name : {kReload, kShell, kDryFire, kPickup, kSwing, kBounce, kImpact, kPistolShot, kSmgShot,
                                   kShotgunShot, kSniperShot})
        Get(name);
}
