#pragma once

namespace platform {

class Painter2D;

// Draws the live UI widget tree (every active canvas: images with their fill, texts with markup,
// buttons, sliders, input fields with a caret) through the 2D painter, in the tree's drawing order.
class UiPainter {
public:
    static void Draw(Painter2D& painter);
};

} // namespace platform
