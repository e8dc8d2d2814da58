/*
 * Checks script parsing on strings held in the code and file loading in a temporary folder. Word
 * splitting and excerpts run from tables of cases, each traced by its input so that a failure
 * names the row. The other tests cover line numbers, the size limit, a leading byte-order mark and
 * the refusal of folders and named pipes. Some error texts are compared whole, so rewording a
 * message means changing the test too.
 */
#include "platform/scenario/ScenarioScript.h"

#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using platform::ScenarioScript;

namespace {

// SplitWords knows nothing of comments, so the # in a#b is an ordinary character; only Parse gives
// a leading # its meaning.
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
        // ASSERT ends the whole test at a row that does not split, while the EXPECT below lets
        // later rows run.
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
    // One byte over the limit is refused although the text is a single comment line, because the
    // size is tested before any line is read.
    EXPECT_FALSE(ScenarioScript::Parse(std::string(ScenarioScript::kMaxBytes + 1, '#'), error));
}

TEST(ScenarioScript, AByteOrderMarkAtTheStartIsSkipped)
{
    std::string error;
    // The escape \xBF ends at the p, which is no hex digit; a command starting with a to f would
    // be read as part of it.
    auto script = ScenarioScript::Parse("\xEF\xBB\xBFpref set a int 1\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->lines.size(), 1u);
    EXPECT_EQ(script->lines[0].words[0], "pref");
    EXPECT_EQ(script->lines[0].text, "pref set a int 1");
}

TEST(ScenarioScript, ExcerptsAreBoundedEscapedAndCutBetweenCharacters)
{
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string excerpt;
    };
    // The fourth row gives a length of 9 because its text holds a null byte. In the last, the
    // limit is reached after "ab" and one 0x80 byte, then three more pass as possible continuation
    // bytes, making four.
    const Case cases[] = {
        {"step 3", 200, "step 3"},
        {std::string(201, 'a'), 200, std::string(200, 'a') + "..."},
        {std::string(200, 'a'), 200, std::string(200, 'a')},
        {std::string("a\0b\tc\nd\x7f\x1b", 9), 200, "a\\x00b\\tc\\nd\\x7f\\x1b"},
        {"ab\xC3\xA9\xC3\xA9", 3, "ab\xC3\xA9..."}, // the two-byte character stays whole
        {"ab" + std::string(100, '\x80'), 3, "ab" + std::string(4, '\x80') + "..."}, // not UTF-8: still bounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScenarioScript::Excerpt(c.text, c.maxBytes), c.excerpt);
    }
}

// A folder or a named pipe given as the script is refused at once, without blocking on the pipe.
TEST(ScenarioScript, OnlyARegularFileIsLoaded)
{
    platform::testing::TempFolder folder("script");
    const std::filesystem::path pipe = folder.path() / "pipe.scn";
    // Nothing writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const auto& [p, kind] : {std::pair{folder.path(), "a directory"}, std::pair{pipe, "a named pipe"}}) {
        SCOPED_TRACE(p.string());
        std::string error;
        EXPECT_FALSE(ScenarioScript::Load(p.string(), error));
        EXPECT_EQ(error, "cannot read script " + p.string() + ": not a regular file (" + kind + ")");
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(folder.path() / "ok.scn") << "step 1\n";
    std::string error;
    EXPECT_TRUE(ScenarioScript::Load((folder.path() / "ok.scn").string(), error)) << error;
}

}  // namespace
