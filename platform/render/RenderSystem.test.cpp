#include "platform/render/RenderSystem.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputState.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Filled in by its first-run step, as a HUD is: until then the scene shows placeholders.
class StartedMark : public Component {
    BL_COMPONENT(StartedMark)
public:
    static inline bool started = false;
    void OnStart() override { started = true; }
};
BL_DEFINE_COMPONENT(StartedMark, Component)
void StartedMark::Describe(Describer<StartedMark>&) {}

// Asks for the next scene from its per-frame step, so the load happens at that frame's end, as a
// loading screen's activation does.
class LoadsNext : public Component {
    BL_COMPONENT(LoadsNext)
public:
    void OnUpdate() override {
        if (!asked) Engine::Get().LoadScene("Level");
        asked = true;
    }
    bool asked = false;
};
BL_DEFINE_COMPONENT(LoadsNext, Component)
void LoadsNext::Describe(Describer<LoadsNext>&) {}

struct Drawn {
    std::string scene;
    bool started;
};

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartedMark::started = false;
        drawn.clear();
        Time::Reset();
        Engine::Get().Reset();
        Engine::Get().SetBuildList({
            {"Loading", [](Scene& s) { s.CreateObject("Loader").AddComponent<LoadsNext>(); }},
            {"Level", [](Scene& s) { s.CreateObject("Hud").AddComponent<StartedMark>(); }},
        });
        InputState::Main().Clear();
    }
    void TearDown() override {
        RenderSystem::Get().RemoveOverlay(overlay);
        Engine::Get().Reset();
        RenderSystem::Get().Shutdown();
    }
    void Open(double screenshotAfter) {
        DisplayOptions o = DisplayOptions::Offscreen(64, 36);
        o.screenshotAfter = screenshotAfter;
        o.screenshotPath = (std::filesystem::temp_directory_path() / "render_system_first_frame.png").string();
        std::string error;
        ASSERT_TRUE(RenderSystem::Get().Init(o, &error)) << error;
        // Overlays are drawn into every frame the system renders: this one notes what each showed.
        overlay = RenderSystem::Get().AddOverlay(10, [this](Painter2D&) {
            drawn.push_back({Engine::Get().activeScene().name(), StartedMark::started});
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            RenderSystem::Get().BeginFrame(1.0f / 30);
            Engine::Get().Frame(1.0f / 30);
            InputState::Main().EndFrame();
        }
    }
    int overlay = 0;
    std::vector<Drawn> drawn;
};

// A scene loaded at a frame's end has created its objects but not started them; the frame that
// frame presents, and a screenshot timed for it, must not show it half set up.
TEST_F(RenderSystemTest, ASceneLoadedAtAFramesEndIsFirstShownStarted) {
    // The load happens at the end of the first frame, the one the screenshot is timed for.
    for (double screenshotAfter : {-1.0, 0.5 / 30}) {
        SCOPED_TRACE("screenshot after " + std::to_string(screenshotAfter));
        SetUp();
        Open(screenshotAfter);
        Engine::Get().LoadSceneNow(0);
        Frames(4);
        ASSERT_EQ(Engine::Get().activeScene().name(), "Level");
        int levelFrames = 0;
        for (const Drawn& d : drawn) {
            if (d.scene != "Level") continue;
            ++levelFrames;
            EXPECT_TRUE(d.started) << "a frame showed the level before its first-run steps";
        }
        EXPECT_GE(levelFrames, 2) << "the level is shown from the frame after its load";
        if (screenshotAfter >= 0) {
            EXPECT_TRUE(RenderSystem::Get().ScreenshotWritten());
        }
        RenderSystem::Get().RemoveOverlay(overlay);
    }
}

} // namespace
} // namespace platform
