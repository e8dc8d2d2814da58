/*
 * Checks the markup parser on its own and then through a Text label. A table runs each input
 * through both Parse and Strip, so a change in what counts as a tag shows up in the styled runs
 * and the plain text together. The label test changes fields between calls to runs(), which
 * exercises the comparison that decides when its cache is rebuilt.
 */
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::ui;

namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1, 0, 0, 1};

// Size has no default, so each expected run states it; the table parses with a base of 20, which
// marks text outside any size tag.
TextStyle Style(float size, glm::vec4 color = kWhite, bool bold = false, bool italic = false) {
    return TextStyle{size, color, bold, italic};
}

TEST(TextMarkup, ParsesTheGamesTagsAndLeavesEverythingElseLiteral) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
        const char* plain;
    };
    // Order is input, expected runs, expected plain text. "<b></b>" expects no runs at all, since
    // empty pieces are dropped, and "3 < 4 > 2" stays whole because " 4 " is not a tag name.
    const std::vector<Case> cases = {
        {"<size=120>57%</size>", {{"57%", Style(120)}}, "57%"},
        {"Loading <size=120>100%</size>", {{"Loading ", Style(20)}, {"100%", Style(120)}}, "Loading 100%"},
        {"<color=red>NPC can't find Navmesh:</color> Please bake",
         {{"NPC can't find Navmesh:", Style(20, kRed)}, {" Please bake", Style(20)}},
         "NPC can't find Navmesh: Please bake"},
        {"<color=#00ff0080>half</color>", {{"half", Style(20, {0, 1, 0, 128.0f / 255.0f})}}, "half"},
        {"<b>bold <i>both</i></b>", {{"bold ", Style(20, kWhite, true)}, {"both", Style(20, kWhite, true, true)}},
         "bold both"},
        {"<color=\"yellow\">y</color>", {{"y", Style(20, {1, 1, 0, 1})}}, "y"},
        // Unknown tags, bad values and stray or crossed closing tags stay as they are.
        {"<blink>x</blink>", {{"<blink>x</blink>", Style(20)}}, "<blink>x</blink>"},
        {"<size=big>x</size>", {{"<size=big>x</size>", Style(20)}}, "<size=big>x</size>"},
        {"<color=notacolour>x", {{"<color=notacolour>x", Style(20)}}, "<color=notacolour>x"},
        {"a</b>c", {{"a</b>c", Style(20)}}, "a</b>c"},
        {"<b><i>x</b></i>", {{"x</b>", Style(20, kWhite, true, true)}}, "x</b>"},
        {"3 < 4 > 2", {{"3 < 4 > 2", Style(20)}}, "3 < 4 > 2"},
        {"a < <b>b</b>", {{"a < ", Style(20)}, {"b", Style(20, kWhite, true)}}, "a < b"},
        {"open <size=30>to the end", {{"open ", Style(20)}, {"to the end", Style(30)}}, "open to the end"},
        {"<b></b>", {}, ""},
        {"unterminated <size=30", {{"unterminated <size=30", Style(20)}}, "unterminated <size=30"},
    };
    for (const Case& c : cases) {
        // Names the input in a failure message, as the loop shares its assertions between the
        // cases.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextMarkup::Parse(c.text, Style(20)), c.runs);
        EXPECT_EQ(TextMarkup::Strip(c.text), c.plain);
    }
}

TEST(TextMarkup, ColoursByNameAndHex) {
    EXPECT_EQ(TextMarkup::ParseColor("red"), kRed);
    EXPECT_EQ(TextMarkup::ParseColor("RED"), kRed);
    EXPECT_EQ(TextMarkup::ParseColor("#ff0000"), kRed);
    EXPECT_EQ(TextMarkup::ParseColor("#f00"), kRed);
    // Eight digits carry alpha last, so this is red at zero alpha, and upper-case digits are
    // accepted.
    EXPECT_EQ(TextMarkup::ParseColor("#FF000000"), glm::vec4(1, 0, 0, 0));
    // Five digits fit none of the accepted lengths of 3, 4, 6 and 8.
    EXPECT_FALSE(TextMarkup::ParseColor("#ff000"));
    EXPECT_FALSE(TextMarkup::ParseColor("#gg0000"));
    EXPECT_FALSE(TextMarkup::ParseColor(""));
    EXPECT_FALSE(TextMarkup::ParseColor("reddish"));
}

TEST(TextMarkup, TextRunsFollowTheLabelsStyleAndRichTextFlag) {
    Text t;
    t.fontSize = 24;
    t.color = {0, 0, 1, 1};
    t.fontStyle = FontStyle::Italic;
    t.text = "<size=120>57%</size> done";
    // The size tag replaces the size alone: both runs keep the label's blue and italic, and "
    // done" falls back to 24.
    EXPECT_EQ(t.runs(), (std::vector<TextRun>{{"57%", Style(120, t.color, false, true)},
                                              {" done", Style(24, t.color, false, true)}}));
    EXPECT_EQ(t.plainText(), "57% done");
    t.text = "<size=120>58%</size>"; // re-parsed after a change
    EXPECT_EQ(t.runs().at(0).text, "58%");
    t.richText = false;
    // The text is unchanged here, so the flag alone must make the cache stale; otherwise the runs
    // parsed as markup would come back.
    EXPECT_EQ(t.runs(), (std::vector<TextRun>{{"<size=120>58%</size>", Style(24, t.color, false, true)}}));
    EXPECT_EQ(t.plainText(), "<size=120>58%</size>");
}

} // namespace
