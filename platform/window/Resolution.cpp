/*
 * Splits the text at its first x or X and accepts it only when both sides are whole numbers in
 * range.
 */
#include <charconv>

#include "platform/window/Window.h"

namespace platform {

bool ParseResolution(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* b = text.data();
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
    // In "12a0x720" parsing stops at the "a" with w = 12, so r1.ptr falls short of the x.
    if (r1.ec != std::errc() || r1.ptr != b + x || r2.ec != std::errc() || r2.ptr != b + text.size()) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = w, height = h;
    return true;
}

} // namespace platform
