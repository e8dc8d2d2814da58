#include "platform/replay/InputRecorder.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::replay;

// Presses the screen's centre from inside a frame when told: the game's own UI input.
class InFramePresser : public Component {
    BL_COMPONENT(InFramePresser)
public:
    bool pressNext = false;
    void OnUpdate() override {
        if (!pressNext) return;
        pressNext = false;
        ui::PointerDown({640, 360}, 7);
        ui::PointerUp({640, 360}, 7);
    }
};
BL_DEFINE_COMPONENT(InFramePresser, platform::Component)
void InFramePresser::Describe(Describer<InFramePresser>&) {}

namespace {

void BuildButtonScene(Scene& s) {
    Object& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    Object& button = s.CreateObject("Button", &canvas);
    button.AddComponent<ui::RectTransform>().Place({0.5f, 0.5f}, {200, 80}, {0, 0});
    button.AddComponent<ui::Image>();
    button.AddComponent<ui::Button>();
    s.CreateObject("Presser").AddComponent<InFramePresser>();
}

class InputRecorderTest : public ui::testing::UiSceneTest {
public:
    InputRecorderTest() : UiSceneTest("Buttons", BuildButtonScene) {}
};

// What the game can read of the input state during one frame.
struct Seen {
    bool fireHeld, firePressed, fireReleased, jumpPressed, jumpReleased;
    float moveY, look;
    std::string text;
    bool operator==(const Seen&) const = default;
};

Seen Read(const InputState& in) {
    return {in.IsHeld("fire"),      in.WasPressed("fire"), in.WasReleased("fire"), in.WasPressed("jump"),
            in.WasReleased("jump"), in.Axis("moveY"),      in.Axis("lookYaw"),     in.Text()};
}

TEST(InputRecorder, PlaybackGivesEveryFrameTheStateItHad) {
    // Between frames: what the devices or the bot did before each of eight frames.
    const std::vector<std::function<void(InputState&)>> before = {
        [](InputState& in) {
            in.Press("fire");
            in.SetAxis("moveY", 1.0f);
        },
        [](InputState&) {}, // held: no edge
        [](InputState& in) {
            in.Press("jump");
            in.Release("jump");
            in.AppendText("ab");
        }, // both edges at once
        [](InputState& in) {
            in.Release("fire");
            in.SetAxis("lookYaw", -0.3f);
        },
        [](InputState& in) { in.SetAxis("lookYaw", -0.3f); }, // the same value: no change
        [](InputState& in) { in.Clear(); },                   // a new level: everything up
        [](InputState&) {},
        [](InputState& in) { in.Press("fire"); },
    };
    InputState live;
    InputRecorder recorder;
    std::vector<Seen> recorded;
    for (const auto& step : before) {
        step(live);
        recorder.CaptureFrame(1.0f / 30.0f, live);
        recorded.push_back(Read(live));
        live.EndFrame();
    }
    ASSERT_TRUE(recorder.error().empty()) << recorder.error();
    EXPECT_EQ(recorder.frameCount(), before.size());
    EXPECT_LT(recorder.frames().size(), before.size()) << "frames without a change join the one before";
    // Only changes are kept: the fourth frame releases fire, ends jump's edges and turns the view;
    // moveY stays as it was.
    const ReplayFrame& fourth = recorder.frames()[3];
    std::vector<std::string> changed;
    for (const ActionChange& a : fourth.actions)
        changed.push_back(recorder.names()[a.name] + (a.released ? " up" : ""));
    for (const AxisChange& a : fourth.axes) changed.push_back(recorder.names()[a.name]);
    EXPECT_EQ(changed, (std::vector<std::string>{"fire up", "jump", "lookYaw"}));

    Replay replay;
    replay.names = recorder.names();
    replay.frames = recorder.frames();
    InputState played;
    played.Press("stale"); // whatever else fed it is overruled
    InputPlayback playback(replay);
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_FALSE(playback.Done()) << i;
        EXPECT_FLOAT_EQ(playback.ApplyNext(played), 1.0f / 30.0f);
        EXPECT_EQ(Read(played), recorded[i]) << "frame " << i;
        EXPECT_FALSE(played.IsHeld("stale"));
        played.EndFrame();
    }
    EXPECT_TRUE(playback.Done());
    EXPECT_EQ(playback.framesPlayed(), before.size());
}

TEST_F(InputRecorderTest, KeepsClicksBetweenFramesOnceAndNotTheGamesOwn) {
    int clicks = 0;
    Get("Canvas/Button").GetComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });
    InFramePresser& presser = *Get("Presser").GetComponent<InFramePresser>();
    InputState input;
    InputRecorder recorder;
    recorder.Start();

    ASSERT_TRUE(ui::Click(Get("Canvas/Button"))); // the bot's hand on a HUD button
    recorder.CaptureFrame(1.0f / 30.0f, input);
    presser.pressNext = true; // the game presses during its frame
    Engine::Get().Frame(1.0f / 30.0f);
    ui::PointerMove({10, 10}, 0); // a mouse moving before the next frame
    recorder.CaptureFrame(1.0f / 30.0f, input);
    Engine::Get().Frame(1.0f / 30.0f);
    recorder.Stop();
    ui::Click(Get("Canvas/Button")); // after Stop: not seen
    EXPECT_EQ(clicks, 3);

    ASSERT_EQ(recorder.frames().size(), 2u);
    ASSERT_EQ(recorder.frames()[0].ui.size(), 1u) << "a click is one event, not its press and release";
    EXPECT_EQ(recorder.frames()[0].ui[0].kind, UiInput::Kind::Click);
    EXPECT_EQ(recorder.frames()[0].ui[0].point, glm::vec2(640, 360));
    ASSERT_EQ(recorder.frames()[1].ui.size(), 1u) << "the press inside the frame is the game's own";
    EXPECT_EQ(recorder.frames()[1].ui[0].kind, UiInput::Kind::Move);

    // Played back, the recorded click presses the button again.
    Replay replay;
    replay.frames = recorder.frames();
    InputPlayback playback(replay);
    clicks = 0;
    playback.ApplyNext(input);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui::UiEvents::Main().pressed(1000), nullptr) << "the click's pointer is let go";
}

} // namespace
