#pragma once
#include <glm/vec2.hpp>

namespace platform {

class Painter2D;
class TouchControls;

// Draws the live UI widget tree (every active canvas: images with their fill, texts with markup,
// buttons, sliders, input fields with a caret) through the 2D painter, in the tree's drawing order.
class UiPainter {
public:
    static void Draw(Painter2D& painter);
    // The phone controls over everything else (nothing while they are off); `screen` in pixels.
    static void DrawTouchControls(const TouchControls& touch, Painter2D& painter, glm::vec2 screen);
};

} // namespace platform
