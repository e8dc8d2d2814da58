/*
 * Checks the random source, the log capture and the number parser through their public functions.
 * Random and Log keep state for the whole process, so the tests that use them first set what they
 * depend on: a seed, or a print level and an emptied capture. The number cases run from a table of
 * text, verdict and value.
 */
#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

TEST(Random, FloatRangeCoversBothEndsAndRepeatsWithSeed) {
    Random::Seed(7);
    // Both start outside [0, 1] on the wrong side, so the first draw replaces them.
    float lo = 10, hi = -10;
    std::vector<float> first;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (i < 16) first.push_back(v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    Random::Seed(7);
    for (float v : first) EXPECT_EQ(v, Random::Range(0.0f, 1.0f));
}

TEST(Random, IntRangeExcludesUpperEnd) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(500, 1500);
        ASSERT_GE(v, 500);
        ASSERT_LT(v, 1500);
        seen.insert(v);
    }
    // With 1000 possible values, 10000 draws miss a given one with a chance of about 0.00005, and
    // the fixed seed makes the outcome repeat.
    EXPECT_TRUE(seen.count(500));
    EXPECT_TRUE(seen.count(1499));
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(0, 1), 0);
}

TEST(Log, CaptureKeepsLinesOfEveryLevel) {
    Log::SetPrintLevel(LogLevel::Error);
    Log::StartCapture();
    Log::ClearCapture();
    Log::Debug("hello");
    Log::Warning("the distance is 4");
    EXPECT_TRUE(Log::CapturedContains("distance is"));
    EXPECT_TRUE(Log::CapturedContains("hello"));
    EXPECT_FALSE(Log::CapturedContains("absent"));
    Log::StopCapture();
    Log::Info("not captured");
    EXPECT_FALSE(Log::CapturedContains("not captured"));
    Log::SetPrintLevel(LogLevel::Info);
}

TEST(ParseNumber, TakesTheWholeTextOrNothing) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"42", true, 42}, {"-7", true, -7}, {"2.5", true, 2.5}, {"", false, 0}, {" 1", false, 0},
                 {"1 ", false, 0}, {"+1", false, 0}, {"1x", false, 0}, {"x", false, 0}, {"1e3", true, 1000}};
    for (const auto& c : cases) {
        double d = 0;
        EXPECT_EQ(ParseNumber(c.text, d), c.ok) << '"' << c.text << '"';
        // The number is compared only on success, because a refused text leaves it unspecified.
        if (c.ok) {
            EXPECT_EQ(d, c.value) << c.text;
        }
    }
    int i = 0;
    EXPECT_FALSE(ParseNumber("2.5", i)) << "an integer takes no fraction";
    EXPECT_FALSE(ParseNumber("99999999999", i)) << "out of range";
    EXPECT_TRUE(ParseNumber("-2147483648", i));
    EXPECT_EQ(i, -2147483648);
}
