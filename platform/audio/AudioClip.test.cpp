/*
 * Checks the clip factories: 16-bit values survive the trip through float, bad float samples are
 * cleaned, and rates just outside the limits throw.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace platform {

TEST(AudioClip, LengthAndInt16RoundTrip) {
    std::vector<std::int16_t> pcm{0, 32767, -32767, 16384, -100};
    auto clip = AudioClip::FromInt16("pcm", pcm, 10000);
    EXPECT_EQ(clip->Name(), "pcm");
    EXPECT_EQ(clip->SampleCount(), 5u);
    // 5 samples at 10000 Hz last 0.0005 s.
    EXPECT_DOUBLE_EQ(clip->Length(), 0.0005);
    EXPECT_FLOAT_EQ(clip->Samples()[1], 1.0f);
    EXPECT_EQ(clip->ToInt16(), pcm);
}

TEST(AudioClip, SanitisesFloatSamples) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    auto clip = AudioClip::FromFloat("f", {nan, 1.5f, -2.0f, 0.25f}, 8000);
    std::vector<float> got(clip->Samples().begin(), clip->Samples().end());
    EXPECT_EQ(got, (std::vector<float>{0.0f, 1.0f, -1.0f, 0.25f}));
    // -32768 is clamped so positive and negative full scale match.
    std::int16_t lowest = -32768;
    EXPECT_EQ(AudioClip::FromInt16("min", {&lowest, 1}, 8000)->ToInt16()[0], -32767);
}

TEST(AudioClip, RejectsSampleRatesOutsideRange) {
    // 7999 and 192001 sit one step outside the limits, which are themselves valid.
    for (int rate : {0, -44100, 7999, 192001})
        EXPECT_THROW(AudioClip::FromFloat("bad", {0.0f}, rate), std::invalid_argument) << rate;
    // Two clips with equal content still get different ids, since backends key their device copies
    // by id.
    EXPECT_NE(AudioClip::FromFloat("a", {}, 8000)->Id(), AudioClip::FromFloat("b", {}, 8000)->Id());
}

}  // namespace platform
