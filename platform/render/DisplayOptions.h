#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/window/Window.h"

namespace platform {

enum class DisplayMode {
    None,      // headless: null window and renderer
    Window,    // a window on the desktop (X11/Wayland, or Xvfb in CI)
    Offscreen, // GL rendering without a display (SDL's offscreen driver); screenshots only
};

// How the game shows itself, from the command line.
struct DisplayOptions {
    DisplayMode mode = DisplayMode::None;
    WindowOptions window;
    bool touchControls = false;     // show the on-screen phone controls (the mouse drives them)
    std::string screenshotPath;     // --screenshot-after: where
    double screenshotAfter = -1;    // seconds of unscaled time; < 0: none
    bool quitAfterScreenshot = true;

    // True when a desktop display is reachable (X11 or Wayland), so a window can be shown.
    static bool DesktopAvailable();
    // Offscreen rendering at a fixed size (render tests and tools).
    static DisplayOptions Offscreen(int width, int height);

    // Reads one option at argv[i] and its values: --windowed, --fullscreen, --offscreen,
    // --resolution WxH, --touch-controls, --screenshot-after SECONDS FILE.png. Returns 1 and moves i
    // to its last value when the option is one of these, 0 when it is not, -1 (with *error) for a bad value.
    static int ParseArgument(int argc, char** argv, int& i, DisplayOptions& options, std::string* error);
    static int ParseArgument(const std::vector<std::string>& args, std::size_t& i, DisplayOptions& options, std::string* error);
    static const char* Help();
};

} // namespace platform
