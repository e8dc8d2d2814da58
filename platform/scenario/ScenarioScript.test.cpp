#include "platform/scenario/ScenarioScript.h"

#include <gtest/gtest.h>

using platform::ScenarioScript;

namespace {

TEST(ScenarioScript, SplitsWordsWithQuotes)
{
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"step 3", {"step", "3"}},
        {"  step\t3  ", {"step", "3"}},
        {"expect text Canvas/Title == \"Mission Failed\"", {"expect", "text", "Canvas/Title", "==", "Mission Failed"}},
        {"set \"Canvas/My Panel\".active false", {"set", "Canvas/My Panel.active", "false"}},
        {"pref set nameIs string \"\"", {"pref", "set", "nameIs", "string", ""}},
        {"expect log \"say \\\"hi\\\" \\\\ ok\"", {"expect", "log", "say \"hi\" \\ ok"}},
        {"print pref a#b", {"print", "pref", "a#b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(ScenarioScript::SplitWords(c.line, words, error)) << error;
        EXPECT_EQ(words, c.words);
    }
}

TEST(ScenarioScript, KeepsLineNumbersAndSkipsCommentsAndBlanks)
{
    std::string error;
    auto script = ScenarioScript::Parse("# header\n\nstep 1\r\n   # indented comment\nwait 0.5\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->lines.size(), 2u);
    EXPECT_EQ(script->lines[0].number, 3);
    EXPECT_EQ(script->lines[0].text, "step 1");
    EXPECT_EQ(script->lines[1].number, 5);
    EXPECT_EQ(script->lines[1].words, (std::vector<std::string>{"wait", "0.5"}));
}

TEST(ScenarioScript, RefusesUnterminatedQuotesAndMissingFiles)
{
    std::string error;
    EXPECT_FALSE(ScenarioScript::Parse("step 1\nexpect log \"open\n", error));
    EXPECT_EQ(error, "line 2: unterminated quote: expect log \"open");
    EXPECT_FALSE(ScenarioScript::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
    EXPECT_FALSE(ScenarioScript::Parse(std::string(ScenarioScript::kMaxBytes + 1, '#'), error));
}

}  // namespace
