/*
 * Checks RunnerOptions through its public functions alone: accepted command lines and the fields
 * they fill, refused ones and their messages, the choice of sound device, and the help text. No
 * file is opened and no run is started, so names such as "a.scn" need not exist. A new flag
 * belongs in the accepting tests, in the table of refusals when it can be refused, and in the list
 * of the help test.
 */
#include "app/RunnerOptions.h"

#include <gtest/gtest.h>

namespace {

// Besides the fields, the doubled comma in the package list checks that empty entries are dropped.
TEST(RunnerOptions, ReadsEveryFlag)
{
    std::string error;
    auto o = RunnerOptions::Parse({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--frame-time", "0.02",
                                   "--quit-after", "5.5", "--scene", "MainMenu", "--script", "a.scn", "--platform",
                                   "android", "--installed-packages", "com.a,,com.b", "--store-url",
                                   "https://s.example/", "--assets-dir", "/opt/assets"},
                                  error);
    // ASSERT, not EXPECT: the lines below dereference the optional, so the test has to stop when
    // it is empty.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->seed, 42u);
    // 0.02 has no exact binary form, so the comparison allows for rounding; 5.5 below is exact and
    // can be compared directly.
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    // Compares the optional with a number, which fails for an empty optional as well as for a
    // wrong value.
    EXPECT_EQ(o->quitAfter, 5.5);
    EXPECT_EQ(o->scene, "MainMenu");
    EXPECT_EQ(o->script, "a.scn");
    EXPECT_EQ(o->platform, "android");
    EXPECT_EQ(o->installedPackages, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(o->storeUrl, "https://s.example/");
    EXPECT_EQ(o->assetsDir, "/opt/assets");

    auto defaults = RunnerOptions::Parse({}, error);
    ASSERT_TRUE(defaults);
    // The limit stays unset here, so later code can tell "not given" from a number.
    EXPECT_FALSE(defaults->quitAfter.has_value());
    EXPECT_FLOAT_EQ(defaults->frameTime, 1.0f / 30.0f);
    EXPECT_EQ(defaults->platform, "desktop");
    EXPECT_FALSE(defaults->bot);
    EXPECT_EQ(defaults->environment, "");
}

TEST(RunnerOptions, ReadsTheBotFlags) {
    std::string error;
    auto one = RunnerOptions::Parse(
        {"--bot", "--start-mission", "2:5", "--bot-env", "Ship", "--bot-timeout", "42.5", "--bot-trace"}, error);
    ASSERT_TRUE(one) << error;
    EXPECT_TRUE(one->bot);
    // One level only: --bot must not switch on the campaign run.
    EXPECT_EQ(one->botAll, 0);
    EXPECT_EQ(one->environment, "Ship");
    EXPECT_DOUBLE_EQ(one->botTimeout, 42.5);
    EXPECT_TRUE(one->botTrace);
    // Every level of a campaign is a bot run too.
    auto all = RunnerOptions::Parse({"--bot-all", "3"}, error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->bot);
    EXPECT_EQ(all->botAll, 3);
}

TEST(RunnerOptions, ReadsTheReplayFlags) {
    std::string error;
    auto rec = RunnerOptions::Parse({"--bot", "--start-mission", "1:2", "--record", "won.blreplay"}, error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->record, "won.blreplay");
    // Parse does not set `digest` for --record; the field tells only whether --digest itself was
    // given.
    EXPECT_FALSE(rec->digest);
    // Display flags are not among those that clash with --replay, so a replay can be watched in a
    // window.
    auto rep = RunnerOptions::Parse({"--replay", "won.blreplay", "--windowed"}, error);
    ASSERT_TRUE(rep) << error;
    EXPECT_EQ(rep->replay, "won.blreplay");
    auto dig = RunnerOptions::Parse({"--digest", "--start-mission", "1:0"}, error);
    // The optional is tested first, so `digest` is not read from an empty one.
    ASSERT_TRUE(dig && dig->digest) << error;
}

// --environment chooses where --start-mission (and the bot) plays; --bot-env is the same flag.
TEST(RunnerOptions, ReadsTheEnvironmentUnderEitherName) {
    for (const char* flag : {"--environment", "--bot-env"})
        for (const char* name : {"Desert", "City", "Arabic", "Ship"}) {
            std::string error;
            auto o = RunnerOptions::Parse({"--start-mission", "1:4", flag, name}, error);
            ASSERT_TRUE(o) << flag << " " << name << ": " << error;
            EXPECT_EQ(o->environment, name);
            EXPECT_EQ(o->startMission, "1:4");
        }
}

// A window plays on the default device unless told otherwise; every other run is silent unless
// told otherwise.
TEST(RunnerOptions, SoundDeviceFollowsTheFlagAndTheDisplay) {
    using platform::DisplayMode;
    // In the last column "" is a device, the system default, while nullopt is silence; the
    // optional keeps the two apart in the comparison below.
    const struct {
        std::vector<std::string> args;
        DisplayMode mode;
        std::optional<std::string> device;
    } cases[] = {
        {{}, DisplayMode::Window, ""},
        {{}, DisplayMode::None, std::nullopt},
        {{}, DisplayMode::Offscreen, std::nullopt},
        {{"--audio", "none"}, DisplayMode::Window, std::nullopt},
        {{"--audio", "default"}, DisplayMode::None, ""},
        {{"--audio", "default"}, DisplayMode::Offscreen, ""},
        {{"--audio", "Built-in Audio Analog Stereo"}, DisplayMode::Window, "Built-in Audio Analog Stereo"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = RunnerOptions::Parse(c.args, error);
        ASSERT_TRUE(o) << error;
        o->display.mode = c.mode; // settled by the executable after parsing
        EXPECT_EQ(o->SoundDevice(), c.device)
            << (c.args.empty() ? "(no flag)" : c.args[1]) << " mode " << static_cast<int>(c.mode);
    }
}

TEST(RunnerOptions, RefusesBadInput)
{
    // The flag that the message will name must come first in its case, as the loop searches the
    // message for args[0]. That is why "--replay" leads the cases where it clashes with another
    // flag. "desert" and "city" show that environment names are case-sensitive; "0" and "5" lie
    // just outside campaigns 1 to 4, and "2" lies above the one-second limit of --frame-time.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "-3"},
        {"--seed", "12x"},
        {"--frame-time", "0"},
        {"--frame-time", "2"},
        {"--frame-time", "nan"},
        {"--quit-after", "-1"},
        {"--quit-after", "inf"},
        {"--platform", "ios"},
        {"--data-dir", ""},
        {"--bot-all", "0"},
        {"--bot-all", "5"},
        {"--bot-all"},
        {"--bot-env", "Moon"},
        {"--bot-env", "desert"},
        {"--environment", "Moon"},
        {"--environment", "city"},
        {"--environment"},
        {"--bot-timeout", "0"},
        {"--bot-timeout", "inf"},
        {"--bot", "--script", "a.scn"},
        {"--audio"},
        {"--audio", ""},
        {"--record"},
        {"--record", ""},
        {"--replay"},
        {"--record", "a.blreplay", "--script", "a.scn"},
        {"--record", "a.blreplay", "--bot-all", "1"},
        {"--replay", "a.blreplay", "--record", "b.blreplay"},
        {"--replay", "a.blreplay", "--start-mission", "1:0"},
        {"--replay", "a.blreplay", "--bot"},
        {"--replay", "a.blreplay", "--environment", "City"},
    };
    for (const auto& args : cases) {
        // Adds the case to a failure's output, since all cases share the same two checks.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        // Declared afresh for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string error;
        // EXPECT lets the remaining cases run after one fails.
        EXPECT_FALSE(RunnerOptions::Parse(args, error));
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

// The two blanks put before each flag match the indent of an entry of its own. The usage lines
// write "[--seed" and running text has a single blank, so a mention there does not count.
TEST(RunnerOptions, HelpNamesEveryFlagAndCommand)
{
    std::string help = RunnerOptions::Help({"step N   run N frames"});
    for (const char* flag : {"--headless",    "--data-dir",    "--seed",
                             "--frame-time",  "--quit-after",  "--scene",
                             "--script",      "--platform",    "--installed-packages",
                             "--store-url",   "--assets-dir",  "--help",
                             "--bot",         "--bot-all",     "--bot-env",
                             "--environment", "--bot-timeout", "--bot-trace",
                             "--audio",       "--record",      "--replay",
                             "--digest"})
        EXPECT_NE(help.find(std::string("  ") + flag), std::string::npos) << flag;
    // Searching with the indent and the line end checks that the command stands on a whole line,
    // unchanged.
    EXPECT_NE(help.find("  step N   run N frames\n"), std::string::npos);
}

}  // namespace
