#pragma once
#include <glm/glm.hpp>

namespace platform {

// Size of the game's screen in pixels: the window's drawable area, or the headless size.
// Screen points are pixels from the top-left corner, y down (as pointer positions).
class Screen {
public:
    static int width();
    static int height();
    static glm::vec2 size();
    // Sizes below 1 are raised to 1. Set by the render system each frame.
    static void SetSize(int width, int height);
};

} // namespace platform
