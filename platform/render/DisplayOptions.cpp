#include "platform/render/DisplayOptions.h"

#include <cstdlib>

namespace platform {

int DisplayOptions::ParseArgument(int argc, char** argv, int& i, DisplayOptions& o, std::string* error) {
    const std::string a = argv[i];
    auto fail = [&](std::string message) {
        if (error) *error = a + ": " + message;
        return -1;
    };
    if (a == "--windowed") {
        o.mode = DisplayMode::Window;
        o.window.fullscreen = false;
    } else if (a == "--fullscreen") {
        o.mode = DisplayMode::Window;
        o.window.fullscreen = true;
    } else if (a == "--offscreen") {
        o.mode = DisplayMode::Offscreen;
    } else if (a == "--touch-controls") {
        o.touchControls = true;
    } else if (a == "--resolution") {
        if (i + 1 >= argc) return fail("needs WxH");
        if (!ParseResolution(argv[i + 1], o.window.width, o.window.height)) return fail("expects WxH between 64 and 16384, got " + std::string(argv[i + 1]));
        ++i;
    } else if (a == "--screenshot-after") {
        if (i + 2 >= argc) return fail("needs SECONDS FILE.png");
        char* end = nullptr;
        double s = std::strtod(argv[i + 1], &end);
        if (end == argv[i + 1] || *end || !(s >= 0) || s > 1e6) return fail("bad number of seconds " + std::string(argv[i + 1]));
        std::string file = argv[i + 2];
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return fail("the file must end in .png");
        o.screenshotAfter = s;
        o.screenshotPath = file;
        i += 2;
    } else {
        return 0;
    }
    ++i;
    return 1;
}

const char* DisplayOptions::Help() {
    return "  --windowed               show the game in a window (default size 1280x720)\n"
           "  --fullscreen             show the game full screen\n"
           "  --resolution WxH         window size in pixels, e.g. 1280x720\n"
           "  --offscreen              render without a display (for screenshots)\n"
           "  --touch-controls         show the on-screen phone controls (the mouse can drive them)\n"
           "  --screenshot-after S F   write the frame after S seconds to F (.png), then quit\n";
}

} // namespace platform
