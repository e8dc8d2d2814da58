/*
 * Runs the whole game in process, once or several times a test, and judges each run by its exit
 * code, its streams and the files it leaves. RunScript covers scripted runs; tests that need a
 * plain run, a display or a recording fill in RunnerOptions and call HeadlessRunner::Run
 * themselves. Runs that use the same data folder see each other's saved keys, so their order
 * matters unless the folder is removed in between. Process-wide state such as the clock, the
 * captured log and the app's identity is read after Run has returned.
 */
#include "platform/scene/TempFolder.h"
#include "app/HeadlessRunner.h"

#include "app/GameScenes.h"
#include "app/ReplayRules.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/replay/ReplayFile.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so streams start out empty there, while runs
// inside one test share them.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
    }

    // Works on a copy of the options and sets headless, the data folder and the script itself,
    // whatever the caller put there. The streams are emptied first, so out and err hold the latest
    // run only.
    int RunScript(const std::string& text, RunnerOptions o = {})
    {
        fs::path script = dir / "test.scn";
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the run opens it.
        std::ofstream(script) << text;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.script = script.string();
        out.str("");
        err.str("");
        return HeadlessRunner(o, GameScenes()).Run(out, err);
    }

    // Declared before dir, which is initialised from it: members are set up in the order of their
    // declarations.
    platform::testing::TempFolder folder{"runner"};
    fs::path dir = folder.path();
    std::ostringstream out, err;
};

TEST_F(HeadlessRunnerTest, ScriptsSetTheExitCode)
{
    RunnerOptions o;
    o.scene = "ScenarioTest";
    EXPECT_EQ(RunScript("click Canvas/PlayButton\nexpect active Canvas/Panel\nprint pref clicks\n", o), 0) << err.str();
    EXPECT_EQ(out.str(), "clicks = 1\n");
    EXPECT_EQ(RunScript("expect pref clicks == 2\n", o), 1);  // the first run's click was saved
    EXPECT_NE(err.str().find("test.scn:1: expect pref clicks == 2: expected 2, saw int 1"), std::string::npos)
        << err.str();
    EXPECT_EQ(RunScript("screenshot shot.png\n", o), 2);
    EXPECT_NE(err.str().find("no graphics to take a screenshot from"), std::string::npos) << err.str();  // headless
}

TEST_F(HeadlessRunnerTest, RunsAreSeededAndUseTheDataFolder)
{
    RunnerOptions o;
    o.platform = "android";
    o.installedPackages = {"com.maker.one"};
    // No scene is named, so the run starts at build index 0, and that has to be Splash.
    EXPECT_EQ(RunScript("expect scene Splash\nstep 1\n", o), 0) << err.str();
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
    EXPECT_TRUE(fs::exists(dir / "data" / "analytics.jsonl"));
    // Run resets the app's identity when it starts, not when it ends, so what the options set can
    // still be read here.
    EXPECT_TRUE(platform::App::IsMobile());
    EXPECT_TRUE(platform::App::IsPackageInstalled("com.maker.one"));
}

TEST_F(HeadlessRunnerTest, QuitAfterAndUnknownScenesEndTheRun)
{
    RunnerOptions o;
    o.quitAfter = 1.0;
    // Frames last a thirtieth of a second here. The runner stops once the time plus half a frame
    // reaches the limit: after 29 frames that sum is about 0.983, after 30 about 1.017, so frame
    // 30 is the last. The first wait is over by then; the second would need 1.5 seconds and is cut
    // short, which counts as a script that cannot run.
    EXPECT_EQ(RunScript("wait 0.5\nwait 1\n", o), 2);
    EXPECT_NE(err.str().find("test.scn:2: wait 1: the game quit after 30 frames"), std::string::npos) << err.str();

    // Clears the quit time too, so the unknown scene is the only reason left to stop.
    o = {};
    o.scene = "Mission9";
    EXPECT_EQ(RunScript("step 1\n", o), 2);
    EXPECT_NE(err.str().find("no scene \"Mission9\"; the build list has: Splash MainMenu Mission1 AiRange Demo ScenarioTest"), std::string::npos)
        << err.str();
    // The script is read before the start scene is looked up, so a broken one is reported without
    // loading a scene.
    EXPECT_EQ(RunScript("expect log \"unterminated\n"), 2);
    EXPECT_NE(err.str().find("line 1: unterminated quote"), std::string::npos) << err.str();
}

TEST_F(HeadlessRunnerTest, APlainRunStopsAtQuitAfter)
{
    RunnerOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.quitAfter = 2.0;
    std::ostringstream out2, err2;
    EXPECT_EQ(HeadlessRunner(o, GameScenes()).Run(out2, err2), 0);
    // 2 seconds at a thirtieth each. The half frame in the runner's check keeps rounding in the
    // summed time from adding or dropping a frame.
    EXPECT_EQ(platform::Time::frameCount(), 60);
}

// A screenshot asked for past the plain run's ten seconds keeps the run going until it is written;
// one that the run cannot reach (it quits first) fails the run with a message instead of passing
// without a file.
TEST_F(HeadlessRunnerTest, ScreenshotAfterAnyTimeIsWrittenOrTheRunFails)
{
    struct Case {
        // The first case sets no quit time: the limit becomes the larger of 10 and the screenshot
        // time plus 1, here 13 seconds. The second quits at 2, before its screenshot at 3 is due.
        double after;
        std::optional<double> quitAfter;
        int code;
    } cases[] = {{12.0, std::nullopt, 0}, {3.0, 2.0, 1}};
    for (const Case& c : cases) {
        RunnerOptions o;
        o.dataDir = (dir / "data").string();
        // Long frames keep the test short: 13 seconds take 26 of them.
        o.frameTime = 0.5f;
        o.quitAfter = c.quitAfter;
        o.display.mode = platform::DisplayMode::Offscreen;
        o.display.window.width = 160;
        o.display.window.height = 90;
        o.display.screenshotAfter = c.after;
        // Named after the exit code, so the second case cannot find the file the first one wrote.
        o.display.screenshotPath = (dir / ("shot" + std::to_string(c.code) + ".png")).string();
        std::ostringstream out2, err2;
        EXPECT_EQ(HeadlessRunner(o, GameScenes()).Run(out2, err2), c.code) << err2.str();
        EXPECT_EQ(fs::exists(o.display.screenshotPath), c.code == 0) << c.after;
        if (c.code != 0) {
            EXPECT_NE(err2.str().find("no screenshot written"), std::string::npos) << err2.str();
        }
    }
}

// --audio opens that device for the run and closes it at the end; a device that does not open
// is one warning and a silent game that plays on.
TEST_F(HeadlessRunnerTest, SoundPlaysOnTheDeviceAskedForOrTheRunGoesOnSilently) {
    // The final 0 keeps a value that is already set, so a driver chosen from outside still counts.
    setenv("ALSOFT_DRIVERS", "null", 0); // OpenAL's null driver where the machine has no sound card
    const struct {
        std::string audio;
        std::string device; // what the menu's listener reports
        bool clock;         // the device has a sample clock
        int warnings;
    } cases[] = {
        {"", "null", false, 0},
        {"none", "null", false, 0},
        {"default", "openal:", true, 0},
        {"no such device", "null", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("--audio \"" + c.audio + "\"");
        RunnerOptions o;
        o.scene = "MainMenu";
        o.audio = c.audio;
        // Warnings are counted per case, so lines kept from an earlier run have to go first.
        platform::Log::ClearCapture();
        ASSERT_EQ(RunScript("step 2\nprint @AudioListener.device\nprint @AudioListener.deviceTime\n", o), 0)
            << err.str();
        const std::string printed = out.str();
        // Only the beginning of the name is compared, so "openal:" fits whichever device the
        // default turns out to be.
        EXPECT_NE(printed.find("@AudioListener.device = " + c.device), std::string::npos) << printed;
        // A time of -1 means no sample clock: that line must be missing exactly when the case
        // expects a clock.
        EXPECT_EQ(printed.find("@AudioListener.deviceTime = -1\n") == std::string::npos, c.clock) << printed;
        const auto& lines = platform::Log::Captured();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("no OpenAL device could be opened") != std::string::npos;
                                }),
                  c.warnings);
        EXPECT_EQ(platform::AudioSystem::Get().mixer().Backend().Name(), "null")
            << "the device stays open after the run";
    }
}

// Blank lines are passed over; text without a filled line gives an empty string.
std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return last;
}

// Binary mode and a stream buffer iterator keep the bytes as they are, whitespace included, which
// the checksum needs.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A bot win recorded with --record replays to the same outcome and digest; a file this build
// cannot play the same is refused before anything runs (exit 2), and a replay that ends otherwise
// than its recording fails (exit 1).
TEST_F(HeadlessRunnerTest, RecordedRunsReplayAndOtherFilesAreRefused) {
    const fs::path file = dir / "won.blreplay";
    RunnerOptions o;
    o.headless = true;
    o.dataDir = (dir / "record").string();
    o.bot = true;
    o.startMission = "1:0";
    o.environment = "City";
    o.record = file.string();
    std::ostringstream recOut, recErr;
    ASSERT_EQ(HeadlessRunner(o, GameScenes()).Run(recOut, recErr), 0) << recErr.str();
    const std::string recorded = LastLine(recOut.str());
    // Searching backwards from position 0 can match only there, so this asks whether the line
    // starts with the word.
    ASSERT_EQ(recorded.rfind("digest ", 0), 0u) << recOut.str();
    const std::string good = ReadAll(file);
    std::string why;
    const auto replay = platform::replay::Decode(good, kReplayRules, why);
    ASSERT_TRUE(replay) << why;
    EXPECT_TRUE(replay->header.bot);
    EXPECT_EQ(replay->header.environment, "City");
    EXPECT_EQ(replay->end.outcome, "Won");
    bool clicked = false; // the briefing's OK went through the UI's pointer routing
    for (const auto& f : replay->frames) clicked = clicked || !f.ui.empty();
    EXPECT_TRUE(clicked);

    // Gives the run no level, seed or bot setting: Load has to take them from the file. Like
    // RunScript it refills out and err, so check one run before playing the next.
    auto play = [&](const fs::path& path, const std::string& data) {
        RunnerOptions p;
        p.headless = true;
        p.dataDir = (dir / data).string();
        p.replay = path.string();
        out.str("");
        err.str("");
        return HeadlessRunner(p, GameScenes()).Run(out, err);
    };
    // The player's own folder keeps its progress: the replay starts from the recorded keys.
    RunnerOptions own;
    own.scene = "ScenarioTest";
    own.dataDir = (dir / "own").string();
    ASSERT_EQ(RunScript("pref set TotalEarning int 77\n", own), 0) << err.str();
    EXPECT_EQ(play(file, "own"), 0) << err.str();
    EXPECT_NE(out.str().find("frames, Won, as recorded"), std::string::npos) << out.str();
    EXPECT_EQ(LastLine(out.str()), recorded);
    EXPECT_EQ(RunScript("expect pref TotalEarning == 77\n", own), 0) << err.str();

    // The file's last 8 bytes are the FNV-1a sum of everything before them, lowest byte first: i =
    // 0 writes the low 8 bits at size - 8, i = 7 the top 8 at the very end. Without a new sum the
    // changed digest would be refused as damage and never be played.
    auto reseal = [](std::string b) {
        platform::replay::Fnv1a sum;
        sum.Add(b.data(), b.size() - 8);
        for (int i = 0; i < 8; ++i) b[b.size() - 8 + i] = static_cast<char>((sum.value() >> (8 * i)) & 0xff);
        return b;
    };
    // Keeps its old checksum on purpose: the message expected below is about the rules, so that
    // check has to come before the checksum's.
    std::string otherRules = good;
    otherRules[12] = static_cast<char>(otherRules[12] + 1);
    std::string otherDigest = good;
    otherDigest[otherDigest.size() - 9] ^= 0x5a; // the digest's top byte, then the checksum
    const struct {
        const char* name;
        std::string bytes;
        int code;
        const char* message;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), 2, "damaged or truncated"},
        {"rules", otherRules, 2, "recorded by another build of the game's rules"},
        {"garbage", "hello", 2, "not a replay file"},
        {"diverged", reseal(otherDigest), 1, "the replay diverged from its recording: digest"},
    };
    for (const auto& c : cases) {
        const fs::path bad = dir / (std::string(c.name) + ".blreplay");
        std::ofstream(bad, std::ios::binary) << c.bytes;
        EXPECT_EQ(play(bad, "bad"), c.code) << c.name << ": " << err.str();
        EXPECT_NE(err.str().find("blackline: --replay " + bad.string() + ": "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
        // Exit code 2 means Load refused the file, before a bot or a scene could print. The
        // diverged case plays to its end and does print.
        if (c.code == 2) {
            EXPECT_EQ(out.str(), "") << c.name << ": nothing ran";
        }
    }
    EXPECT_EQ(play(dir, "bad"), 2);
    EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
}

// --digest ends any run with the digest: a scripted run that changes a saved key changes it.
TEST_F(HeadlessRunnerTest, DigestIsTheLastLineAndFollowsTheSavedKeys) {
    RunnerOptions o;
    o.scene = "ScenarioTest";
    o.digest = true;
    std::vector<std::string> digests;
    for (const char* script : {"step 2\n", "step 2\n", "pref set Gun int 4\nstep 2\n"}) {
        // Each run starts without saved keys; otherwise keys left by the run before could change
        // the digest.
        fs::remove_all(dir / "data");
        ASSERT_EQ(RunScript(script, o), 0) << err.str();
        digests.push_back(LastLine(out.str()));
        // "digest " is 7 characters, followed by 16 hexadecimal digits for 64 bits.
        EXPECT_EQ(digests.back().size(), 7u + 16u) << out.str();
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_NE(digests[0], digests[2]);
}

// --record writes its file beside under a temporary name and renames it; a named pipe left under
// that name neither blocks the save nor ends up as the replay.
TEST_F(HeadlessRunnerTest, RecordingSavesPastAPipeUnderItsTemporaryName) {
    const fs::path file = dir / "plain.blreplay";
    // Opening a pipe for writing waits until someone reads from it, so a save that opened this
    // name as it stands would hang the test.
    ASSERT_EQ(::mkfifo((file.string() + ".part").c_str(), 0600), 0);
    RunnerOptions o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.startMission = "1:0";
    o.quitAfter = 0.5;
    o.record = file.string();
    std::ostringstream recOut, recErr;
    ASSERT_EQ(HeadlessRunner(o, GameScenes()).Run(recOut, recErr), 0) << recErr.str();
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    std::string why;
    const auto replay = platform::replay::Decode(ReadAll(file), kReplayRules, why);
    ASSERT_TRUE(replay) << why;
    // Half a second at a thirtieth a frame: 14 frames reach 0.483 with the half frame added, 15
    // reach 0.517.
    EXPECT_EQ(replay->FrameCount(), 15u);
    // The run quits in the middle of the mission, and the recording keeps that state as its
    // outcome.
    EXPECT_EQ(replay->end.outcome, "Playing");
}

}  // namespace
