/*
 * Checks the showcase through rendered pixels and simulated pointer input. The renderer is started
 * once for the suite, while the engine, the input state and the scene are set up afresh for each
 * test, so changes made by one test do not reach the next. A test changes something, runs frames
 * so that components and UI react, then takes a shot or reads component state. Shots do not
 * advance the scene, so a change made without a following frame may not show.
 */
#include "app/showcase/ShowcaseScene.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/showcase/ShowcasePanel.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/window/Screen.h"

using namespace platform;

namespace {

constexpr int W = 640, H = 360;
// Built from the source directory, so the reference is found from whatever directory the tests run
// in, and update mode writes it back into the source tree.
const std::string referencePath = std::string(BLACKLINE_SOURCE_DIR) + "/app/showcase/testdata/showcase.png";

// Renders the showcase offscreen, as CI does.
class ShowcaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DisplayOptions o;
        o.mode = DisplayMode::Offscreen;
        o.window.width = W;
        o.window.height = H;
        o.window.resizable = false;
        std::string error;
        ASSERT_TRUE(RenderSystem::Get().Init(o, &error)) << error;
    }
    static void TearDownTestSuite() {
        // The engine is emptied first, while the renderer its scene was drawn with is still
        // running.
        Engine::Get().Reset();
        RenderSystem::Get().Shutdown();
    }
    void SetUp() override {
        Engine::Get().Reset();
        // Input is global state; clearing it stops a held pointer or leftover axis from acting on
        // the new scene.
        InputState::Main().Clear();
        Engine::Get().SetBuildList({{"Showcase", BuildShowcaseScene}});
        Engine::Get().LoadSceneNow(0);
        Frames(2);
    }
    // As the app's loop: events into input (and the UI), the engine's frame, the end of input's frame.
    void Frames(int n) {
        // The step is a fixed 1/30 second, not clock time, so a test sees the same time steps on a
        // fast or slow machine.
        for (int i = 0; i < n; ++i) {
            RenderSystem::Get().BeginFrame(1.0f / 30);
            Engine::Get().Frame(1.0f / 30);
            InputState::Main().EndFrame();
        }
    }
    // Takes the picture by way of a PNG file and reads it back. The file carries the test's name,
    // so different tests running at once do not overwrite each other's. A second shot in one test
    // reuses the file, which is fine because the first is already in memory. On a failed load the
    // failure is recorded and an empty image returned.
    Image Shot() {
        std::string path = (std::filesystem::temp_directory_path() /
                            (std::string("showcase_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                               .string();
        std::string error;
        EXPECT_TRUE(RenderSystem::Get().Screenshot(path, &error)) << error;
        auto img = Image::Load(path, &error);
        EXPECT_TRUE(img) << error;
        return img ? *img : Image();
    }
    static Object* Find(const char* path) { return Engine::Get().activeScene().FindPath(path); }
    static ShowcasePanel* Panel() { return Find("Canvas")->GetComponent<ShowcasePanel>(); }
    static ui::Slider* Slider() { return Find("Canvas/Panel/FillSlider")->GetComponent<ui::Slider>(); }
    static Rect2D ScreenRect(const char* path) {
        ui::UiRect r = Find(path)->GetComponent<ui::RectTransform>()->screenRect();
        return {r.x, r.y, r.width, r.height};
    }
    // Masks off alpha so that only colour is compared; red is in the lowest byte.
    static std::uint32_t Rgb(const Image& img, glm::vec2 p) {
        return img.PixelRgba8(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFFu;
    }
};

TEST_F(ShowcaseTest, MatchesTheStoredReferenceAndRepeatsExactly) {
    ASSERT_EQ(Screen::size(), glm::vec2(W, H));
    Image shot = Shot();
    ASSERT_EQ(shot.Width(), W);
    // Update mode stores the current picture as the new reference and skips, so such a run does
    // not count as a passed comparison.
    if (std::getenv("BLACKLINE_UPDATE_REFERENCE")) {
        std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
        ASSERT_TRUE(shot.SavePng(referencePath));
        GTEST_SKIP() << "reference written to " << referencePath;
    }
    std::string error;
    // The shot has 640 x 360 = 230400 pixels, so the limit of 0.002 below lets at most 460 of them
    // differ.
    auto reference = Image::Load(referencePath, &error);
    ASSERT_TRUE(reference) << error << " (run with BLACKLINE_UPDATE_REFERENCE=1 to write it)";
    // Small differences (another Mesa build, rounding in the rasteriser) pass; a missing object or a
    // changed light does not.
    EXPECT_LT(Image::DifferingFraction(shot, *reference, 12), 0.002);
    // No frame runs between the two shots, so the state is unchanged and even one differing pixel
    // fails.
    EXPECT_EQ(Image::DifferingFraction(shot, Shot(), 0), 0.0) << "two renders of one state are identical";
}

TEST_F(ShowcaseTest, SwitchedOffCameraLeavesOnlyTheUi) {
    Image on = Shot();
    Find("Main Camera")->GetComponent<Camera>()->SetEnabled(false);
    Frames(1);
    Image off = Shot();
    Rect2D panel = ScreenRect("Canvas/Panel"), button = ScreenRect("Canvas/Panel/SkyButton");
    // The first point is over the scene, to the right of the panel. The second is close to the
    // panel's edge, where no child covers its translucent background.
    glm::vec2 outside(W * 0.8f, H * 0.7f), inPanel(panel.x + 6, panel.y + panel.height - 4);
    EXPECT_NE(Rgb(on, outside), 0u);
    EXPECT_EQ(Rgb(off, outside), 0u) << "no camera draws: black";
    EXPECT_NE(Rgb(off, glm::vec2(button.x + 4, button.y + button.height / 2)), 0u)
        << "the panel is still drawn";
    EXPECT_NE(Rgb(off, inPanel), Rgb(on, inPanel)) << "the panel's translucent background shows black behind it";
}

TEST_F(ShowcaseTest, HiddenPanelIsNotDrawn) {
    Image shown = Shot();
    Find("Canvas")->SetActive(false);
    Frames(1);
    Image hidden = Shot();
    Rect2D panel = ScreenRect("Canvas/Panel");
    int inside = 0, changedInside = 0, changedOutside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Tests pixel centres, so a pixel on the border counts as inside only if its middle
            // is.
            bool in = panel.Contains({x + 0.5f, y + 0.5f});
            bool changed = shown.PixelRgba8(x, y) != hidden.PixelRgba8(x, y);
            inside += in;
            changedInside += in && changed;
            changedOutside += !in && changed;
        }
    // A tenth is allowed to stay the same, since a scene pixel can happen to match the panel
    // colour that covered it.
    EXPECT_GT(changedInside, inside * 9 / 10) << "the panel's area shows the scene";
    EXPECT_EQ(changedOutside, 0) << "nothing else changes";
}

TEST_F(ShowcaseTest, HalfFilledImageShowsItsRightHalf) {
    Rect2D image = ScreenRect("Canvas/Panel/Badge");
    glm::vec2 c(image.x + image.width / 2, image.y + image.height / 2);
    // Points on the badge's red field, clear of its white cross and gold ring.
    glm::vec2 right = c + glm::vec2(image.width * 0.25f, -image.height * 0.2f);
    glm::vec2 left = c + glm::vec2(-image.width * 0.25f, -image.height * 0.2f);
    // The badge's red is about 191 with green about 38, which passes. The gold ring, about 242 and
    // 191, fails the first condition, and the dark panel fails the second.
    auto red = [](std::uint32_t p) { return int(p & 255) > 2 * int(p >> 8 & 255) && int(p & 255) > 120; };
    ASSERT_FLOAT_EQ(Find("Canvas/Panel/Badge")->GetComponent<ui::Image>()->fillAmount(), 0.5f);
    Image half = Shot();
    EXPECT_TRUE(red(Rgb(half, right))) << std::hex << Rgb(half, right);
    EXPECT_FALSE(red(Rgb(half, left))) << std::hex << Rgb(half, left);
    // Setting the slider does not touch the badge; the fill follows when ShowcasePanel updates in
    // the next frame.
    Slider()->SetValue(1.0f);
    Frames(1);
    Image full = Shot();
    EXPECT_TRUE(red(Rgb(full, left)));
    Slider()->SetValue(0.0f);
    Frames(1);
    EXPECT_FALSE(red(Rgb(Shot(), right)));
}

// The pointer goes through the input state and the UI router, as the window's mouse does.
TEST_F(ShowcaseTest, ButtonSliderAndInputFieldWorkWithThePointer) {
    InputState& in = InputState::Main();
    auto pointer = [&](glm::vec2 p) {
        in.SetAxis(InputState::kPointerX, p.x);
        in.SetAxis(InputState::kPointerY, p.y);
    };
    Rect2D button = ScreenRect("Canvas/Panel/SkyButton");
    // Keeps the sky pointer, so the checks below compare which sky object is active, not its
    // colours.
    auto before = RenderSettings::Active().skybox;
    pointer({button.x + 10, button.y + 10});
    in.Press(InputState::kPointer);
    Frames(1);
    EXPECT_EQ(RenderSettings::Active().skybox, before) << "a press alone does not click";
    // Press and release fall in separate frames, so the UI sees the button go down and then up,
    // and the click comes with the release.
    in.Release(InputState::kPointer);
    Frames(1);
    EXPECT_EQ(Panel()->skyIndex, 1);
    EXPECT_NE(RenderSettings::Active().skybox, before) << "the click switched the sky";
    EXPECT_EQ(Find("Canvas/Panel/SkyButton/Text")->GetComponent<ui::Text>()->text, "Switch sky (dusk)");

    Rect2D t = ScreenRect("Canvas/Panel/FillSlider");
    pointer({t.x + t.width * 0.5f, t.y + t.height / 2});
    in.Press(InputState::kPointer);
    Frames(1);
    pointer({t.x + t.width * 0.8f, t.y + t.height * 3}); // dragging may leave the track vertically
    Frames(1);
    EXPECT_NEAR(Slider()->value(), 0.8f, 0.01f);
    EXPECT_NEAR(Find("Canvas/Panel/Badge")->GetComponent<ui::Image>()->fillAmount(), 0.8f, 0.01f);
    // The plain text has the bold tags removed. The rounded percentage must be exactly 80, so the
    // fill has to lie between about 0.795 and 0.805, tighter than the checks above.
    EXPECT_EQ(Find("Canvas/Panel/FillLabel")->GetComponent<ui::Text>()->plainText(), "Fill 80%");
    in.Release(InputState::kPointer);
    Frames(1);
    // Moves the pointer to the 0.2 position without pressing; a slider still dragging would follow
    // it.
    pointer({t.x + t.width * 0.2f, t.y});
    Frames(1);
    EXPECT_NEAR(Slider()->value(), 0.8f, 0.01f) << "after the release the value stays";

    Rect2D field = ScreenRect("Canvas/Panel/CallSign");
    pointer({field.x + 10, field.y + field.height / 2});
    // The click gives the field the focus, which it needs before typed text can reach it.
    in.Press(InputState::kPointer);
    Frames(1);
    in.Release(InputState::kPointer);
    Frames(1);
    in.AppendText("Eagle 1");
    Frames(1);
    EXPECT_EQ(Find("Canvas/Panel/CallSign")->GetComponent<ui::InputField>()->text(), "Eagle 1");
}

} // namespace
