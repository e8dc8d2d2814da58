#include "platform/audio/AmbienceSynth.h"

#include <cmath>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Each bed is a long, audible loop whose end runs smoothly into its start (no click at the seam),
// the same on every run, and the beds sound different.
TEST(AmbienceSynth, BedsLoopWithoutASeamAndDiffer) {
    std::vector<std::shared_ptr<const AudioClip>> beds;
    for (AmbienceBed bed : {AmbienceBed::DesertWind, AmbienceBed::CityTraffic, AmbienceBed::TownCalls, AmbienceBed::SeaNight}) {
        SCOPED_TRACE(AmbienceSynth::NameOf(bed));
        auto clip = AmbienceSynth::Make(bed);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), std::string("Ambience") + AmbienceSynth::NameOf(bed));
        EXPECT_GT(clip->Length(), 8.0);
        auto s = clip->Samples();
        double energy = 0, maxStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i) {
            energy += s[i] * s[i];
            maxStep = std::max(maxStep, double(std::abs(s[i] - s[i - 1])));
        }
        EXPECT_GT(std::sqrt(energy / s.size()), 0.03) << "audible";
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep + 1e-6) << "the seam jumps more than any step inside";
        auto again = AmbienceSynth::Make(bed);
        ASSERT_EQ(again->SampleCount(), clip->SampleCount());
        EXPECT_TRUE(std::equal(s.begin(), s.end(), again->Samples().begin()));
        for (const auto& other : beds) {
            double diff = 0;
            std::size_t n = std::min(other->SampleCount(), clip->SampleCount());
            for (std::size_t i = 0; i < n; ++i) diff += std::abs(other->Samples()[i] - s[i]);
            EXPECT_GT(diff / n, 0.02);
        }
        beds.push_back(clip);
    }
}

} // namespace
} // namespace platform
