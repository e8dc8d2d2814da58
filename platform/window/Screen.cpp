/*
 * Holds one screen size for the whole program, 1280 x 720 until SetSize runs, with both sides kept
 * at 1 or more.
 */
#include "platform/window/Screen.h"

#include <algorithm>

namespace platform {

namespace {
int screenWidth = 1280, screenHeight = 720;
}

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
glm::vec2 Screen::size() { return {float(screenWidth), float(screenHeight)}; }

void Screen::SetSize(int w, int h) {
    screenWidth = std::max(w, 1);
    screenHeight = std::max(h, 1);
}

} // namespace platform
