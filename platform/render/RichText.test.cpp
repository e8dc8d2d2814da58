/*
 * Tests the markup parser through its public functions. A table pairs each markup string with the
 * run texts and sizes expected from a base size of 20, covering nested effects of bad, unknown and
 * unclosed tags. Separate checks cover bold, colour with alpha, tag stripping and colour parsing.
 */
#include "platform/render/RichText.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RichText, TagsSplitRunsAndUnknownTagsStayLiteral) {
    struct Case {
        const char* markup;
        std::vector<std::string> texts;
        std::vector<float> sizes;
    };
    const Case cases[] = {
        {"plain", {"plain"}, {20}},
        {"<size=120>57%</size>", {"57%"}, {120}},
        {"a<size=40>b</size>c", {"a", "b", "c"}, {20, 40, 20}},
        {"x<size=0>y</size>", {"x<size=0>y"}, {20}},          // bad size: literal, stray close eaten
        {"<blink>hi</blink>", {"<blink>hi</blink>"}, {20}},
        {"<size=30>open", {"open"}, {30}},                      // unclosed runs to the end
        {"1 < 2 > 0", {"1 < 2 > 0"}, {20}},
        {"<b>B</b><i>I</i>", {"B", "I"}, {20, 20}},
    };
    for (const Case& c : cases) {
        auto runs = RichText::Parse(c.markup, 20, Color::White());
        // Stops the test on a count mismatch, since the loop below indexes the expected lists by
        // run number.
        ASSERT_EQ(runs.size(), c.texts.size()) << c.markup;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.texts[i]) << c.markup;
            EXPECT_EQ(runs[i].size, c.sizes[i]) << c.markup;
        }
    }
    auto styled = RichText::Parse("<b>B</b><color=#FF000080>R</color>", 20, Color::White());
    ASSERT_EQ(styled.size(), 2u);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_FALSE(styled[1].bold);
    // The last hex pair is alpha: 80 is 8 * 16 = 128.
    EXPECT_EQ(styled[1].color, Color::FromRgba8(255, 0, 0, 128));
    EXPECT_EQ(RichText::StripTags("<color=red>Mission</color> <b>failed</b>"), "Mission failed");
}

TEST(RichText, Colours) {
    // The short form doubles each digit, so 0f0 equals 00FF00; hex letters work in either case.
    EXPECT_EQ(RichText::ParseColor("#0f0"), Color(0, 1, 0));
    EXPECT_EQ(RichText::ParseColor("#00FF00"), Color(0, 1, 0));
    EXPECT_EQ(RichText::ParseColor("yellow"), Color(1, 0.92f, 0.016f));
    // Five valid digits still fail, because only lengths 3, 6 and 8 are accepted.
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor("mauve"));
}

} // namespace
} // namespace platform
