#pragma once
// The root of a screen-space UI tree. Canvas units map to screen pixels by one scale factor chosen
// from the screen size and a reference resolution, so layouts made for the reference size keep their
// proportions on other screens. Canvases draw in ascending `sortingOrder`, ties in the order they
// were first enabled (scene order for the canvases of a loaded scene).
// A Canvas below another canvas is a plain rectangle of its parent's tree.
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace platform::ui {

// ScaleWithScreenSize blends the width and height ratios by `matchWidthOrHeight`. Expand takes the
// smaller ratio, so the canvas is at least the reference size in both directions: anchored content
// never overlaps on a narrower (4:3) or wider (phone) screen, only the margins grow.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

class Canvas : public Component {
    BL_COMPONENT(Canvas)
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f}; // canvas units, both > 0
    // 0 scales by the width ratio, 1 by the height ratio, between: geometric blend.
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f; // ConstantPixelSize only; > 0
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units (the screen divided by the scale factor).
    glm::vec2 size() const;
    bool isRootCanvas() const;

    // Screen pixels (origin top-left, y down) <-> canvas units (origin bottom-left, y up).
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

    // The drawable size every canvas lays out for, in pixels: the game's Screen size (default
    // 1280 x 720, set by the render system each frame). Values below 1 are raised to 1.
    static void SetScreenSize(int width, int height);
    static glm::vec2 screenSize();

    // Enabled canvases on active objects, root or not, in no particular order.
    static const std::vector<Canvas*>& live();
    std::uint64_t firstEnabled() const { return firstEnabled_; }

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t firstEnabled_ = 0; // 0: never
};

} // namespace platform::ui
