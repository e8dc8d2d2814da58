/*
 * Exercises the JSON-lines event file through the sink directly and through the Analytics service,
 * using real files in a temporary folder. It covers appending across runs, a file cut off inside a
 * line, things that are not regular files, and writes that fail. Failures have to come back as
 * false with a message, or go unnoticed by callers of the service, but not as exceptions.
 */
#include "platform/analytics/internal/AnalyticsSink.h"
#include "platform/analytics/Analytics.h"
#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;
using platform::Analytics;
using platform::AnalyticsSink;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
    }
    void TearDown() override
    {
        // The service outlives the test, so its file is closed here, before the temporary folder
        // member is destroyed.
        Analytics::Close();
    }
    std::vector<nlohmann::json> Lines()
    {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        // parse throws on malformed text, so a broken line fails the test. A missing file simply
        // gives an empty list.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    platform::testing::TempFolder folder{"analytics"};
    // Initialised from `folder`, so it must stay declared after it.
    fs::path dir = folder.path();
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesWithATimestamp)
{
    // Covers characters that JSON has to escape and bytes that are not valid UTF-8. An unescaped
    // newline would split one event over two lines.
    const std::string names[] = {
        "level_started_GamePlay_1stMissoin_0",
        "level_started_Play _",            // a blank before "_" is kept
        "quote\" back\\slash\nnewline",
        "bad utf8 \xff\xfe",
    };
    {
        // The block ends this sink's life, and its destructor closes the file before the second
        // sink opens it.
        AnalyticsSink sink;
        ASSERT_TRUE(sink.Open((dir / "analytics.jsonl").string()));
        for (const std::string& n : names) EXPECT_TRUE(sink.Record(n)) << sink.LastError();
    }
    AnalyticsSink again;  // a later run appends
    ASSERT_TRUE(again.Open((dir / "analytics.jsonl").string()));
    EXPECT_TRUE(again.Record("level_failed_x_1"));
    again.Close();

    std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i]["name"], names[i]);
    // The invalid bytes are replaced during encoding, so the name no longer equals its input and
    // just its start is compared; rfind with position 0 acts as a prefix test.
    EXPECT_EQ(lines[3]["name"].get<std::string>().rfind("bad utf8 ", 0), 0u);
    EXPECT_EQ(lines[4]["name"], "level_failed_x_1");
    // Milliseconds take three digits, so 7 ms has to read .007.
    std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& l : lines) EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(), stamp)) << l.dump();
}

TEST_F(AnalyticsTest, AFileEndingInsideALineGetsTheNextEventOnALineOfItsOwn)
{
    const fs::path file = dir / "analytics.jsonl";
    // The second line has no closing newline, as after a crash in mid-write.
    std::ofstream(file, std::ios::binary) << "{\"name\":\"a\"}\n{\"name\":\"cut sh";
    AnalyticsSink sink;
    ASSERT_TRUE(sink.Open(file.string()));
    EXPECT_TRUE(sink.Record("level_failed_Fail_3"));
    sink.Close();
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The intact line, the cut one and the new event. Open adds a newline but leaves the damaged
    // text as it was.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"name\":\"cut sh");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "level_failed_Fail_3");
}

TEST_F(AnalyticsTest, FailuresAreReportedNotThrown)
{
    AnalyticsSink missing;
    // Open creates the file but not the folders above it.
    EXPECT_FALSE(missing.Open((dir / "no" / "such" / "analytics.jsonl").string()));
    EXPECT_FALSE(missing.Record("x"));
    EXPECT_NE(missing.LastError().find("cannot"), std::string::npos);

    // A write the file system refuses (as on a full disk): a file-size limit makes any write fail,
    // in a child process so the limit binds nothing else.
    const std::string file = (dir / "analytics.jsonl").string();
    // Empties the stdio buffer so the child does not inherit pending output.
    std::fflush(stdout);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // At a limit of 0 the file cannot grow by a single byte. With SIGXFSZ ignored, write
        // returns an error instead of the signal ending the child.
        struct rlimit limit{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        AnalyticsSink sink;
        // Still succeeds under the limit: the file is new and empty, so Open has no missing
        // newline to add.
        bool opened = sink.Open(file);
        bool recorded = sink.Record("x");
        bool named = sink.LastError().find(file) != std::string::npos;
        // Leaves without running the exit handlers inherited from the parent; the three findings
        // travel back as the exit status.
        _exit(opened && !recorded && named ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not reported";
}

// A named pipe (or a device, or a folder) where the file should be must neither stall the game
// in open() nor receive events: it is refused at once, saying why.
TEST_F(AnalyticsTest, AnythingButARegularFileIsRefusedWithoutBlocking)
{
    const fs::path pipe = dir / "pipe.jsonl";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    fs::create_directories(dir / "folder.jsonl");
    // The two are refused at different steps: the folder already fails in open(), while the pipe
    // opens and is then turned down by its file type. Both must give the same wording.
    for (const fs::path& p : {pipe, dir / "folder.jsonl"}) {
        SCOPED_TRACE(p.string());
        AnalyticsSink sink;
        EXPECT_FALSE(sink.Open(p.string()));  // a blocking open of the pipe would never return
        EXPECT_NE(sink.LastError().find("not a regular file"), std::string::npos) << sink.LastError();
        EXPECT_FALSE(sink.IsOpen());
        EXPECT_FALSE(sink.Record("level_started_x"));
    }
}

TEST_F(AnalyticsTest, ADeviceIsRefused)
{
    // This device accepts an open but fails writes for lack of space, so the refusal has to come
    // from the file type check in Open.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full device in this environment";
    AnalyticsSink full;
    EXPECT_FALSE(full.Open("/dev/full"));
    EXPECT_NE(full.LastError().find("/dev/full: not a regular file"), std::string::npos) << full.LastError();
}

TEST_F(AnalyticsTest, TheServiceRemembersThisRunsEventsEvenWithoutAFile)
{
    // The folder does not exist, so the sink stays closed and the service goes on with its
    // in-memory list.
    Analytics::Open((dir / "missing-folder").string());
    EXPECT_NO_THROW(Analytics::LogEvent("level_completed_a_2"));
    EXPECT_TRUE(Analytics::WasRecorded("level_completed_a_2"));
    // Names are compared whole; a prefix of a recorded name does not count.
    EXPECT_FALSE(Analytics::WasRecorded("level_completed_a"));

    // No data folder: nothing is written anywhere, not even in the working directory.
    fs::path cwd = fs::current_path();
    // Moves into the still empty folder, so a file written by relative path would show up in the
    // check below. The working directory belongs to the process and is put back afterwards.
    fs::current_path(dir);
    Analytics::Open("");
    Analytics::LogEvent("level_started_c_1");
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(Analytics::WasRecorded("level_started_c_1"));

    Analytics::Open(dir.string());  // a new run starts with no events
    EXPECT_TRUE(Analytics::EventsThisRun().empty());
    Analytics::LogEvent("level_started_b_3");
    Analytics::Close();
    // One line, because the two earlier runs had no file and their names are not carried over into
    // this one.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["name"], "level_started_b_3");
}

}  // namespace
