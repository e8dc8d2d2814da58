/*
 * Checks resolution parsing and both window kinds. The SDL test opens a real offscreen window and
 * pushes synthetic events into SDL's queue, so they travel through PumpEvents into the input state
 * as real ones would. The headless test drives the same interface without graphics, using
 * RequestClose in place of a quit event.
 */
#include "platform/window/internal/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/window/internal/NullWindow.h"

namespace platform {
namespace {

TEST(Resolution, ParsesWidthByHeightWithinLimits) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Covers the lower bound from both sides (64 passes, 63 fails), an upper-case separator,
    // missing or extra parts, stray letters and a sign.
    const Case cases[] = {
        {"1280x720", true, 1280, 720}, {"640X480", true, 640, 480}, {"64x64", true, 64, 64},
        {"63x480", false, 0, 0},       {"1280", false, 0, 0},       {"x720", false, 0, 0},
        {"1280x", false, 0, 0},        {"12a0x720", false, 0, 0},   {"99999x720", false, 0, 0},
        {"-640x480", false, 0, 0},     {"1280x720x3", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ParseResolution(c.text, w, h), c.ok) << c.text;
        // The outputs are compared only on success; what a refused text leaves in them is not
        // pinned down.
        if (c.ok) {
            EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(c.w, c.h)) << c.text;
        }
    }
}

TEST(SdlWindow, OffscreenDriverGivesCoreContextAndForwardsEvents) {
    SdlWindow window;
    WindowOptions o;
    o.width = 400;
    o.height = 300;
    o.driver = VideoDriver::Offscreen;
    std::string error;
    ASSERT_TRUE(window.Open(o, &error)) << error;
    EXPECT_EQ(window.DriverName(), "offscreen");
    EXPECT_TRUE(window.HasGraphics());
    // The version string is expected to name the core profile, which shows the requested profile
    // was granted.
    EXPECT_NE(window.GraphicsInfo().find("Core"), std::string::npos) << window.GraphicsInfo();
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(400, 300));

    InputState state;
    InputSystem input(state);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_G;
    // SDL copies the event into its queue, so the local one can be reused below.
    SDL_PushEvent(&e);
    EXPECT_TRUE(window.PumpEvents(&input));
    EXPECT_TRUE(state.WasPressed("grenade"));
    // The pump itself passes the drawable size on to the input system.
    EXPECT_EQ(input.ScreenSize(), glm::vec2(400, 300));

    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(window.PumpEvents(&input)) << "a quit request ends the loop";
    window.Close();
    EXPECT_FALSE(window.IsOpen());
}

TEST(NullWindow, KeepsItsSizeAndHasNoGraphics) {
    NullWindow w;
    WindowOptions o;
    o.width = 800;
    o.height = 600;
    ASSERT_TRUE(w.Open(o, nullptr));
    EXPECT_FALSE(w.HasGraphics());
    EXPECT_EQ(w.Size(), glm::ivec2(800, 600));
    EXPECT_TRUE(w.PumpEvents(nullptr));
    w.RequestClose();
    EXPECT_FALSE(w.PumpEvents(nullptr));
}

} // namespace
} // namespace platform
