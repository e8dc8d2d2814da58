/*
 * Turns command-line display switches into a DisplayOptions value, one option per call, and tells
 * whether a desktop display is there to open a window on. The caller owns both the options and the
 * index, so successive calls build up one result, and a later mode switch overrides an earlier
 * one.
 */
#include "platform/render/DisplayOptions.h"

#include <cstdlib>

namespace platform {

bool DisplayOptions::DesktopAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

DisplayOptions DisplayOptions::Offscreen(int width, int height) {
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.window.width = width;
    o.window.height = height;
    o.window.resizable = false;
    return o;
}

// Returns 1 when the option was taken, 0 when it is not a display option and -1 on a bad operand,
// with the reason in error unless that is null. i must be below argc; it ends on the last argument
// used, so "--screenshot-after 2 a.png" at 1 leaves it at 3.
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
        // Refuses empty text, trailing characters such as "2s", and NaN, which fails s >= 0.
        if (end == argv[i + 1] || *end || !(s >= 0) || s > 1e6) return fail("bad number of seconds " + std::string(argv[i + 1]));
        std::string file = argv[i + 2];
        // At least five characters, so a bare ".png" is refused and "a.png" passes.
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return fail("the file must end in .png");
        o.screenshotAfter = s;
        o.screenshotPath = file;
        i += 2;
    } else {
        return 0;
    }
    return 1;
}

int DisplayOptions::ParseArgument(const std::vector<std::string>& args, std::size_t& i, DisplayOptions& o, std::string* error) {
    std::vector<char*> argv;
    // The const_cast holds because the parser only reads the strings; the pointers borrow from
    // args.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    int at = static_cast<int>(i);
    int r = ParseArgument(static_cast<int>(argv.size()), argv.data(), at, o, error);
    i = static_cast<std::size_t>(at);
    return r;
}

const char* DisplayOptions::Help() {
    return "  --windowed              show the game in a window (the default with a desktop display\n"
           "                          and no --script); the showcase scene unless --scene is given\n"
           "  --fullscreen            the same, full screen\n"
           "  --resolution WxH        window size in pixels (default 1280x720)\n"
           "  --offscreen             render without a display, for screenshots (Mesa's llvmpipe)\n"
           "  --touch-controls        show the on-screen phone controls; the mouse drives them\n"
           "  --screenshot-after S F  write the frame after S seconds to F (.png), then quit;\n"
           "                          renders offscreen when no display mode is given\n";
}

} // namespace platform
