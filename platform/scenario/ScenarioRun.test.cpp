/*
 * Runs short scenario scripts through the real parser, command table and runner against a small
 * two-scene build, then compares exit code, message, printed text and frame count. The fixture
 * prepares engine, time, app, prefs, analytics, input and log, which are process-wide, so a test
 * depends on SetUp() having run just before its script. Run() supplies the host: it steps the
 * engine and counts the frames. The table-driven tests call SetUp() again for each case, while
 * tests that call Run() repeatedly without it build on the state the previous script left.
 */
#include "platform/scenario/ScenarioRun.h"

#include "platform/analytics/Analytics.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scenario/ScenarioBuiltins.h"
#include "platform/scenario/testscene/ScenarioTestScene.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;

namespace {

// Shared ground for the tests. GoogleTest builds a new fixture object per test, so the members
// start fresh each time, but the singletons behind the platform calls outlive it and have to be
// reset by hand.
class ScenarioRunTest : public ::testing::Test {
protected:
    // Also called by hand from the table-driven tests, without a TearDown() in between, so each
    // step has to work on top of a used state. It leaves `out`, `frames` and earlier registrations
    // in `commands` as they are.
    void SetUp() override
    {
        Engine::Get().Reset();
        Time::Reset();
        App::Reset();
        Prefs::Store().OpenInMemory();
        Analytics::OpenInMemory();
        InputState::Main().Clear();
        Log::StartCapture();
        // On a repeated SetUp() the capture is still running, so the lines of the previous case
        // are dropped here. The case that expects "saw none in 0 lines" depends on it.
        Log::ClearCapture();
        // Has to follow the engine reset and precede the load, because LoadSceneNow(0) picks the
        // first entry of this list. The second entry is the target of the script's "load
        // ScenarioTestNext".
        Engine::Get().SetBuildList({{scenariotest::kSceneName, scenariotest::BuildScene},
                                    {scenariotest::kNextSceneName, scenariotest::BuildNextScene}});
        // Loads at once rather than on the next frame, so a script may start with "expect scene"
        // or "click" without a "step" before it, and the frame counter stays at zero.
        Engine::Get().LoadSceneNow(0);
        // Repeating this on the same table is harmless: it fills only free or reserved slots, so
        // handlers a test registered survive.
        ScenarioBuiltins::AddTo(commands);
    }
    // Ends log capture and drops the scene, time and app state. Prefs, analytics and input are
    // left for the next SetUp() to replace or clear.
    void TearDown() override
    {
        Log::StopCapture();
        Engine::Get().Reset();
        Time::Reset();
        App::Reset();
    }

    // Parses and executes one script with a new ScenarioRun, so the runner's own frame total and
    // quit flag start over on each call, while scene, prefs, time scale, `out` and `frames` carry
    // on from the call before.
    ScenarioResult Run(const std::string& text)
    {
        std::string error;
        std::optional<ScenarioScript> script = ScenarioScript::Parse(text, error);
        // A script that does not parse fails the test here, so the CannotRun returned next cannot
        // be mistaken for the exit 2 a test is waiting for. The early return also keeps the empty
        // optional from being dereferenced.
        EXPECT_TRUE(script) << error;
        if (!script) return ScenarioResult::Unrunnable(error);
        ScenarioRun::Host host;
        // Must equal the delta given to Engine::Frame() below. The runner converts seconds to
        // frames with this value ("wait 1" becomes 30 frames), while the game advances by the
        // other.
        host.frameTime = 1.0f / 30.0f;
        host.out = &out;
        host.stepFrame = [this] {
            // Checked before the frame, as the host contract demands: false means no frame ran. So
            // after "step 1" and a Quit operation, "step 2" reports "the game quit after 1
            // frames".
            if (App::QuitRequested()) return false;
            Engine::Get().Frame(1.0f / 30.0f);
            // Comes after the engine's frame, so the scene has already read this frame's input
            // when the input state is closed.
            InputState::Main().EndFrame();
            ++frames;
            return true;
        };
        ScenarioRun run(commands, host);
        return run.Execute(*script);
    }

    // A table of its own instead of ScenarioCommands::Global(), so commands registered by one test
    // do not reach another.
    ScenarioCommands commands;
    std::ostringstream out;
    // Counts frames that really ran, independently of the runner's FramesRun(). Accumulates over
    // several Run() calls until a test sets it back.
    int frames = 0;
};

TEST_F(ScenarioRunTest, APassingScriptDrivesTheScene)
{
    // The "script" delimiter is needed because the text contains a parenthesis followed by a
    // quote, as in "Title (Text)", which would end a plain raw string. Order matters inside: the
    // panel is closed before PlayButton is clicked again because it would cover the button. The
    // "use" count is 15 from holding 0.5 s at 30 frames/s, plus 2 while down; the step after "up"
    // adds none, giving 17. "wait 1" still finishes at time scale 0 because it counts unscaled
    // time.
    ScenarioResult r = Run(R"script(# the whole command set the platform carries
expect scene ScenarioTest
expect inactive Canvas/Panel
expect text Canvas/Title == "Main Menu"
click Canvas/PlayButton
expect active Canvas/Panel
expect active @TestController.FailPannel
expect active @TestPanel
expect text Canvas/Panel/Message == "Welcome"
expect text Canvas/Title == "Clicked 1"
expect field @TestController.clicks == 1
expect field Controller.title == "Title (Text)"
expect field Canvas/Panel.active == true
expect pref clicks == 1
expect event "button_clicked"
expect no-event "button_held"
expect log "button clicked 1"
click Canvas/Panel/CloseButton
expect inactive Canvas/Panel
set Canvas/LockedButton.interactable true
click Canvas/LockedButton
click Canvas/PlayButton
expect text Canvas/Title == "Clicked 2"
set @TestController.FailPannel Canvas/Title
expect field @TestController.FailPannel == Title
send @TestController AddScore 5
send @TestController AddScore -2
expect field @TestController.score == 3
pref set nameIs string "Agent K"
expect pref nameIs == "Agent K"
pref set Volume float 0.5
expect pref Volume in 0.4..0.6
expect pref Volume == 0.5
pref set TotalEarning int 1000
expect pref TotalEarning in 1000..1000
pref del nameIs
expect pref nameIs absent
step 2
wait-game 1
send @TestController Pause
expect timescale 0
wait 1
send @TestController Resume
expect timescale 1
input use hold 0.5
expect field @TestController.usedFrames == 15
input use down
step 2
input use up
step 1
expect field @TestController.usedFrames == 17
print pref clicks
print pref missing
print Canvas/Title.text
load ScenarioTestNext
expect scene ScenarioTestNext
expect active NextRoot
)script");
    EXPECT_EQ(r.code, ScenarioResult::Passed) << r.message;
    // Printing an absent pref writes "(absent)" and lets the script go on. The title is printed
    // before "load", while its canvas still exists.
    EXPECT_EQ(out.str(), "clicks = 2\nmissing = (absent)\nCanvas/Title.text = Clicked 2\n");
    // step 2 + wait-game 1 (30) + wait 1 (30) + hold (15) + 3 + load (1)
    EXPECT_EQ(frames, 2 + 30 + 30 + 15 + 3 + 1);
}

TEST_F(ScenarioRunTest, ValuesKeepTheirTextUntilTheFieldConvertsThem)
{
    // "0042" would lose its zeros and the 30-digit value its last digits if the script turned
    // words into numbers early. Conversion belongs to the target: 3.0 fits the score and reads
    // back as 3, and a vector matches with or without spaces after its commas.
    ScenarioResult r = Run(R"script(set @TestController.note "0042"
expect field @TestController.note == "0042"
send @TestController SetNote "123456789012345678901234567890"
expect field @TestController.note == "123456789012345678901234567890"
set @TestController.levels "[0, 1, 7]"
expect field @TestController.levels == "[0, 1, 7]"
set @TestController.levels []
expect field @TestController.levels == []
set @TestController.score 3.0
expect field @TestController.score == 3
send Canvas/Panel SetActive true
expect active Canvas/Panel
send Canvas/Panel SetActive false
expect inactive Canvas/Panel
expect inactive @TestPanel
set Controller.position (1,2,3)
expect field Controller.position == "(1, 2, 3)"
set Controller.localScale "(0, 1, 1)"
expect field Controller.localScale == (0,1,1)
)script");
    EXPECT_EQ(r.code, ScenarioResult::Passed) << r.message;
    // A list with a non-number or an empty element, or a word that is no boolean, is a bad
    // argument and so exit 2, not a failed expectation.
    for (const char* bad : {"set @TestController.levels \"[0, x]\"\n", "set @TestController.levels \"[0,,1]\"\n",
                            "send Canvas/Panel SetActive maybe\n"})
        EXPECT_EQ(Run(bad).code, ScenarioResult::CannotRun) << bad;
}

TEST_F(ScenarioRunTest, WaitGameCountsOnlyScaledTime)
{
    // At scale 1 a frame adds 1/30 s of game time, so one second takes 30 frames. At 0.5 it adds
    // 1/60 s, so the same wait takes 60.
    ScenarioResult r = Run("wait-game 1\n");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(frames, 30);
    frames = 0;
    Time::SetTimeScale(0.5f);  // one second of game time now takes two of frames
    r = Run("wait-game 1\n");
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(frames, 60);
}

TEST_F(ScenarioRunTest, FailedExpectationsExitOneNamingLineExpectationAndSight)
{
    struct Case {
        const char* script;
        const char* message;  // the whole message after running
    };
    // The last line of each script is the one meant to fail; those before it must pass. Frozen
    // game time counts as a failure, not as an unrunnable line: "wait-game" gives up once time has
    // stood still for kFrozenFrameLimit frames.
    const Case cases[] = {
        {"step 1\nexpect text Canvas/Title == \"Mission Failed\"\n",
         "line 2: expect text Canvas/Title == \"Mission Failed\": expected \"Mission Failed\", saw \"Main Menu\""},
        {"expect active Canvas/Panel\n", "line 1: expect active Canvas/Panel: expected active, saw inactive"},
        {"expect active Canvas/Panel/Message\n",
         "line 1: expect active Canvas/Panel/Message: expected active, saw inactive (a parent is inactive)"},
        {"click Canvas/PlayButton\nexpect inactive Canvas/Panel\n",
         "line 2: expect inactive Canvas/Panel: expected inactive, saw active"},
        {"click Canvas/LockedButton\n",
         "line 1: click Canvas/LockedButton: expected a clickable button, saw: cannot click 'Canvas/LockedButton': "
         "its Button is not interactable"},
        {"click Canvas/Panel/CloseButton\n",
         "line 1: click Canvas/Panel/CloseButton: expected a clickable button, saw: cannot click "
         "'Canvas/Panel/CloseButton': a parent is inactive"},
        {"click Canvas/PlayButton\nclick Canvas/PlayButton\n",
         "line 2: click Canvas/PlayButton: expected a clickable button, saw: cannot click 'Canvas/PlayButton': "
         "it is covered by 'Canvas/Panel/Message'"},
        {"expect pref clicks == 1\n", "line 1: expect pref clicks == 1: expected 1, saw absent"},
        {"pref set clicks string 1x\nexpect pref clicks == 1\n",
         "line 2: expect pref clicks == 1: expected 1, saw string \"1x\""},
        {"pref set TotalEarning int 999\nexpect pref TotalEarning in 1000..2000\n",
         "line 2: expect pref TotalEarning in 1000..2000: expected a value in 1000..2000, saw int 999"},
        {"pref set a int 1\nexpect pref a absent\n", "line 2: expect pref a absent: expected absent, saw int 1"},
        {"expect field @TestController.score == 4\n",
         "line 1: expect field @TestController.score == 4: expected 4, saw 0"},
        {"expect field @TestController.score in 5..6\n",
         "line 1: expect field @TestController.score in 5..6: expected a value in 5..6, saw 0"},
        {"expect field Canvas/Title.text in 5..6\n",
         "line 1: expect field Canvas/Title.text in 5..6: expected a number in 5..6, saw Main Menu"},
        {"expect scene MainMenu\n", "line 1: expect scene MainMenu: expected scene \"MainMenu\", saw \"ScenarioTest\""},
        {"expect timescale 0\n", "line 1: expect timescale 0: expected time scale 0, saw 1"},
        {"expect log \"no such line\"\n",
         "line 1: expect log \"no such line\": expected a log line containing \"no such line\", saw none in 0 lines"},
        {"expect event \"level_started_x\"\n",
         "line 1: expect event \"level_started_x\": expected event \"level_started_x\", saw 0 other events"},
        {"click Canvas/PlayButton\nexpect no-event \"button_clicked\"\n",
         "line 2: expect no-event \"button_clicked\": expected no event \"button_clicked\", saw it recorded"},
        {"send @TestController Pause\nwait-game 1\n",
         "line 2: wait-game 1: game time stayed frozen (time scale 0) after 0.000 of 1.000 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Without a fresh scene and prefs, cases would affect each other: earlier clicks on
        // PlayButton store the "clicks" pref that a later case expects to be absent.
        SetUp();
        ScenarioResult r = Run(c.script);
        EXPECT_EQ(r.code, ScenarioResult::Failed);
        EXPECT_EQ(r.message, c.message);
    }
}

TEST_F(ScenarioRunTest, ScriptsThatCannotRunExitTwo)
{
    struct Case {
        const char* script;
        const char* message;
    };
    // The frame limit is 30 * 60 * 60 * 24 = 2592000, so "wait 86401" asks for 2592030 and is just
    // over. "wait 3e17" needs 9e18 frames, which still fits int64_t, while 1e18 needs 3e19, which
    // does not; both must get the same message.
    const Case cases[] = {
        {"frobnicate 3\n", "line 1: frobnicate 3: unknown command \"frobnicate\""},
        {"click Canvas/Nope\n",
         "line 1: click Canvas/Nope: no object at path \"Canvas/Nope\" in scene \"ScenarioTest\""},
        {"click Canvas/Panel/Message\n", "line 1: click Canvas/Panel/Message: no button on \"Canvas/Panel/Message\""},
        {"expect active @NoSuchType\n", "line 1: expect active @NoSuchType: unknown component type \"NoSuchType\""},
        {"expect active @TestController.score\n",
         "line 1: expect active @TestController.score: TestController.score is not a reference"},
        {"set Controller.title null\nexpect active @TestController.title\n",
         "line 2: expect active @TestController.title: TestController.title is null"},
        {"kill @TestController\n",
         "line 1: kill @TestController: \"kill\" is not available yet: it comes with the player"},
        {"kill-enemies 3\n", "line 1: kill-enemies 3: \"kill-enemies\" is not available yet: it comes with the player"},
        {"aim Canvas\n", "line 1: aim Canvas: \"aim\" is not available yet: it comes with the player"},
        {"teleport 1 2 3\n", "line 1: teleport 1 2 3: \"teleport\" is not available yet: it comes with the player"},
        {"input look 10 0\n", "line 1: input look 10 0: \"input look\" is not available yet: it comes with the player"},
        {"input move 0 1\n", "line 1: input move 0 1: \"input move\" is not available yet: it comes with the player"},
        {"input fire down\n", "line 1: input fire down: \"input fire\" is not available yet: it comes with the player"},
        {"mission 1 0\n", "line 1: mission 1 0: \"mission\" is not available yet: it comes with the mission scene"},
        {"screenshot a.png\n",
         "line 1: screenshot a.png: \"screenshot\" is not available yet: it comes with the renderer"},
        {"step x\n", "line 1: step x: usage: step N                          run N frames"},
        {"step -1\n", "line 1: step -1: usage: step N                          run N frames"},
        {"input use sideways\n", "line 1: input use sideways: usage: input use down|up | input use hold SECONDS"},
        {"load NoScene\n", "line 1: load NoScene: no scene \"NoScene\" in the build list"},
        {"load 7\n", "line 1: load 7: no scene \"7\" in the build list"},
        {"send @TestController AddScore\n", "line 1: send @TestController AddScore: AddScore takes 1 arguments, got 0"},
        {"send @TestController AddScore many\n",
         "line 1: send @TestController AddScore many: the arguments do not fit AddScore"},
        {"send @TestController Explode\n",
         "line 1: send @TestController Explode: no component of \"@TestController\" describes an operation "
         "\"Explode\""},
        {"set Canvas/Title.colour 3\n",
         "line 1: set Canvas/Title.colour 3: no component of \"Canvas/Title\" describes a field \"colour\""},
        {"set @TestController.score lots\n",
         "line 1: set @TestController.score lots: \"lots\" does not fit the field score"},
        {"set @TestController.FailPannel Canvas/Nope\n",
         "line 1: set @TestController.FailPannel Canvas/Nope: no object at path \"Canvas/Nope\" in scene "
         "\"ScenarioTest\""},
        {"set Canvas/Title 3\n", "line 1: set Canvas/Title 3: \"Canvas/Title\" is not PATH.field"},
        {"pref set a int 3000000000\n", "line 1: pref set a int 3000000000: \"3000000000\" is not a 32-bit int"},
        {"pref set a bool 1\n", "line 1: pref set a bool 1: type must be int, float or string, not \"bool\""},
        {"expect pref a in 3\n", "line 1: expect pref a in 3: range must be LOW..HIGH, not \"3\""},
        // A NaN bound would let every value through (it compares false with all of them).
        {"pref set K int 7\nexpect pref K in nan..nan\n",
         "line 2: expect pref K in nan..nan: range must be LOW..HIGH, not \"nan..nan\""},
        {"pref set K int 7\nexpect pref K in nan..5\n",
         "line 2: expect pref K in nan..5: range must be LOW..HIGH, not \"nan..5\""},
        {"expect field @TestController.score in -5..-nan\n",
         "line 1: expect field @TestController.score in -5..-nan: range must be LOW..HIGH, not \"-5..-nan\""},
        {"expect text Canvas == \"x\"\n", "line 1: expect text Canvas == \"x\": no text on \"Canvas\""},
        {"step 1\nsend @TestController Quit\nstep 2\n", "line 3: step 2: the game quit after 1 frames"},
        // Frame counts are range-checked before they are converted, however large the number.
        {"wait 3e17\n", "line 1: wait 3e17: more than 2592000 frames"},
        {"wait 1e18\n", "line 1: wait 1e18: more than 2592000 frames"},
        {"wait 1e308\n", "line 1: wait 1e308: more than 2592000 frames"},
        {"wait 86401\n", "line 1: wait 86401: more than 2592000 frames"},
        {"input use hold 1e18\n", "line 1: input use hold 1e18: more than 2592000 frames"},
        {"wait-game 1000000\n",
         "line 1: wait-game 1000000: the wait exceeds the longest allowed run of 2592000 frames (86400 s at time "
         "scale 1)"},
        {"wait-game 1e308\n",
         "line 1: wait-game 1e308: the wait exceeds the longest allowed run of 2592000 frames (86400 s at time "
         "scale 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        ScenarioResult r = Run(c.script);
        EXPECT_EQ(r.code, ScenarioResult::CannotRun);
        EXPECT_EQ(r.message, c.message);
    }
    SetUp();
    const ScenarioResult nanScale = Run("expect timescale nan\n");
    EXPECT_EQ(nanScale.code, ScenarioResult::CannotRun);
    // Only the start is compared, leaving the rest of the usage text free to change; rfind() with
    // position 0 can match at the beginning only. NaN equals nothing, so it is refused as an
    // argument instead of being compared.
    EXPECT_EQ(nanScale.message.rfind("line 1: expect timescale nan: usage: expect timescale", 0), 0u)
        << nanScale.message;
}

// A message quotes a bounded, escaped excerpt of what the script said, never a whole long line.
TEST_F(ScenarioRunTest, MessagesQuoteLongAndBinaryLinesShortAndEscaped)
{
    struct Case {
        const char* name;
        // A std::string rather than a C string, because one script consists of NUL bytes and would
        // otherwise end at the first.
        std::string script;
        std::string message;
    };
    const std::string x200(200, 'x');
    // Each NUL is quoted as the four characters \x00, so 50 of them fill the same 200 characters
    // as the plain excerpt: the cut applies to the escaped text.
    const std::string nul50 = [] {
        std::string s;
        for (int i = 0; i < 50; ++i) s += "\\x00";
        return s;
    }();
    const Case cases[] = {
        {"a long unknown command", std::string(1 << 20, 'x') + "\n",
         "line 1: " + x200 + "...: unknown command \"" + x200 + "...\""},
        {"a line of NUL bytes", std::string(1 << 20, '\0') + "\n",
         "line 1: " + nul50 + "...: unknown command \"" + nul50 + "...\""},
        {"a long argument", "click " + std::string(1 << 20, 'y') + "\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScenarioResult r = Run(c.script);
        EXPECT_EQ(r.code, ScenarioResult::CannotRun);
        // An empty expected message means only the exit code, the size bound and the absence of
        // raw NULs are checked.
        if (!c.message.empty()) {
            EXPECT_EQ(r.message, c.message);
        }
        EXPECT_LT(r.message.size(), 2000u);
        EXPECT_EQ(r.message.find('\0'), std::string::npos);
    }
}

TEST_F(ScenarioRunTest, OtherLayersAddCommandsWithoutTouchingTheRunner)
{
    // A reserved command becomes available once its layer registers it...
    int kills = 0;
    // Takes over the slot that SetUp() left reserved. The handlers capture local counters by
    // reference, so they may run only during this test body, although the table lives longer.
    commands.Register("kill", "kill PATH", [&](ScenarioRun&, ScenarioArgs a) {
        ++kills;
        return a.size() == 1 ? ScenarioResult::Ok() : ScenarioResult::Unrunnable({});
    });
    // ...and a layer may replace a platform default, such as the UI model's own click.
    int clicks = 0;
    // This handler ignores its path, so "click Nowhere" passes; the platform's own click would
    // stop with exit 2 because no such object exists.
    commands.Register("click", "click PATH", [&](ScenarioRun&, ScenarioArgs) {
        ++clicks;
        return ScenarioResult::Ok();
    });
    ScenarioBuiltins::AddTo(commands);  // adding the defaults again keeps both
    // The first two lines reach the new handlers; the third is still reserved and ends the script,
    // showing that registering some commands does not release others.
    ScenarioResult r = Run("kill Soldier\nclick Nowhere\ninput look 1 2\n");
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(r.code, ScenarioResult::CannotRun);
    EXPECT_EQ(r.message, "line 3: input look 1 2: \"input look\" is not available yet: it comes with the player");

    // The listing follows the table's current state: "kill" now shows the usage given at
    // registration, while a command still reserved carries a note naming the layer it comes with.
    std::vector<std::string> usage = commands.Usage();
    EXPECT_NE(std::find(usage.begin(), usage.end(), "kill PATH"), usage.end());
    EXPECT_NE(std::find(usage.begin(), usage.end(),
                        "screenshot FILE.png   (not available yet: comes with the renderer)"),
              usage.end());
}

}  // namespace
