#include "platform/scene/TempFolder.h"
#include "app/HeadlessRunner.h"

#include "app/GameScenes.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
    }

    int RunScript(const std::string& text, RunnerOptions o = {})
    {
        fs::path script = dir / "test.scn";
        std::ofstream(script) << text;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.script = script.string();
        out.str("");
        err.str("");
        return HeadlessRunner(o, GameScenes()).Run(out, err);
    }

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
    EXPECT_EQ(RunScript("expect scene Splash\nstep 1\n", o), 0) << err.str();
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
    EXPECT_TRUE(fs::exists(dir / "data" / "analytics.jsonl"));
    EXPECT_TRUE(platform::App::IsMobile());
    EXPECT_TRUE(platform::App::IsPackageInstalled("com.maker.one"));
}

TEST_F(HeadlessRunnerTest, QuitAfterAndUnknownScenesEndTheRun)
{
    RunnerOptions o;
    o.quitAfter = 1.0;
    EXPECT_EQ(RunScript("wait 0.5\nwait 1\n", o), 2);
    EXPECT_NE(err.str().find("test.scn:2: wait 1: the game quit after 30 frames"), std::string::npos) << err.str();

    o = {};
    o.scene = "Mission9";
    EXPECT_EQ(RunScript("step 1\n", o), 2);
    EXPECT_NE(err.str().find("no scene \"Mission9\"; the build list has: Splash MainMenu Mission1 AiRange Demo ScenarioTest"), std::string::npos)
        << err.str();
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
    EXPECT_EQ(platform::Time::frameCount(), 60);
}

// A screenshot asked for past the plain run's ten seconds keeps the run going until it is written;
// one that the run cannot reach (it quits first) fails the run with a message instead of passing
// without a file.
TEST_F(HeadlessRunnerTest, ScreenshotAfterAnyTimeIsWrittenOrTheRunFails)
{
    struct Case {
        double after;
        std::optional<double> quitAfter;
        int code;
    } cases[] = {{12.0, std::nullopt, 0}, {3.0, 2.0, 1}};
    for (const Case& c : cases) {
        RunnerOptions o;
        o.dataDir = (dir / "data").string();
        o.frameTime = 0.5f;
        o.quitAfter = c.quitAfter;
        o.display.mode = platform::DisplayMode::Offscreen;
        o.display.window.width = 160;
        o.display.window.height = 90;
        o.display.screenshotAfter = c.after;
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
        platform::Log::ClearCapture();
        ASSERT_EQ(RunScript("step 2\nprint @AudioListener.device\nprint @AudioListener.deviceTime\n", o), 0)
            << err.str();
        const std::string printed = out.str();
        EXPECT_NE(printed.find("@AudioListener.device = " + c.device), std::string::npos) << printed;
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

}  // namespace
