/*
 * Checks the generated clips for name, sample rate, length, loudness and clean ends, and checks
 * that repeated calls give the same samples. The first test runs each sound against a table of
 * allowed lengths and picks the end check by whether the sound loops. The second compares clips
 * sample by sample.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace platform {

namespace {

// Lengths are in seconds, and both bounds are allowed.
struct Expect { SynthSound sound; double minLength, maxLength; };

const Expect expectations[] = {
    {SynthSound::Gunshot, 0.3, 1.0},      {SynthSound::SilencedShot, 0.1, 0.5},
    {SynthSound::Footstep, 0.1, 0.4},     {SynthSound::TypingClick, 0.01, 0.1},
    {SynthSound::DialogPop, 0.05, 0.3},   {SynthSound::AlarmSiren, 1.0, 4.0},
    {SynthSound::Explosion, 1.0, 3.0},    {SynthSound::UiClick, 0.01, 0.15},
    {SynthSound::DetectionBeep, 0.2, 1.0},
};

float MaxAbs(std::span<const float> s) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
}

}  // namespace

TEST(SoundSynth, EverySoundHasSaneLengthAndLevels) {
    // Catches a sound added to allSounds without a row in the table, which the loop would
    // otherwise skip silently.
    ASSERT_EQ(std::size(expectations), SoundSynth::allSounds.size());
    for (const Expect& e : expectations) {
        auto clip = SoundSynth::Make(e.sound);
        SCOPED_TRACE(clip->Name());
        EXPECT_EQ(clip->Name(), SoundSynth::NameOf(e.sound));
        EXPECT_EQ(clip->SampleRate(), SoundSynth::sampleRate);
        EXPECT_GE(clip->Length(), e.minLength);
        EXPECT_LE(clip->Length(), e.maxLength);

        auto s = clip->Samples();
        // Must come before the peak check: std::max(m, NaN) keeps m, so MaxAbs would pass over a
        // NaN unnoticed.
        ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_NEAR(MaxAbs(s), SoundSynth::peak, 1e-4f);  // normalised, so never clipping
        double energy = 0.0;
        for (float v : s) energy += double(v) * v;
        // Root mean square. The peak alone would accept a clip that is silent but for a single
        // spike.
        EXPECT_GT(std::sqrt(energy / s.size()), 0.02) << "close to silent";

        // 22050 / 500 gives 44 samples.
        std::size_t edge = SoundSynth::sampleRate / 500;  // 2 ms
        if (SoundSynth::Loops(e.sound)) {
            // Seamless loop: the jump from last to first sample is no bigger than any inside.
            float maxStep = 0.0f;
            for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
            // The 1% of slack allows for rounding.
            EXPECT_LE(std::abs(s.front() - s.back()), maxStep * 1.01f);
        } else {
            // No click at either end.
            EXPECT_LT(std::abs(s.front()), 0.05f);
            // Checks a whole stretch, not just the last sample, so a release ramp that is too
            // short or too loud fails as well.
            EXPECT_LT(MaxAbs(s.last(edge)), 0.05f);
        }
    }
}

TEST(SoundSynth, OutputIsDeterministicPerVariant) {
    for (SynthSound sound : SoundSynth::allSounds) {
        auto a = SoundSynth::Make(sound), b = SoundSynth::Make(sound);
        EXPECT_TRUE(std::ranges::equal(a->Samples(), b->Samples())) << a->Name();
    }
    auto step1 = SoundSynth::Make(SynthSound::Footstep, 1), step2 = SoundSynth::Make(SynthSound::Footstep, 2);
    EXPECT_EQ(step1->Name(), "Footstep1");
    // Footstep is built from noise, so its variants must differ; a purely tonal sound such as the
    // siren is the same in every variant.
    EXPECT_FALSE(std::ranges::equal(step1->Samples(), step2->Samples()));
    EXPECT_TRUE(std::ranges::equal(step1->Samples(), SoundSynth::Make(SynthSound::Footstep, 1)->Samples()));

    auto all = SoundSynth::MakeAll();
    ASSERT_EQ(all.size(), SoundSynth::allSounds.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->Name(), SoundSynth::NameOf(SoundSynth::allSounds[i]));
}

}  // namespace platform
