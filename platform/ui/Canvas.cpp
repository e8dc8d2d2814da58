/*
 * Keeps the list of enabled canvases and converts between screen pixels and canvas units. Every
 * conversion recomputes scaleFactor from the current Screen size, so nothing is cached and a
 * resize takes effect at the next call. OnEnable and OnDisable maintain the shared list that
 * live() exposes.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiFields.h"
#include "platform/window/Screen.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

BL_DEFINE_COMPONENT(Canvas, platform::Component)

void Canvas::Describe(Describer<Canvas>& d) {
    d.Field("scaleMode", &Canvas::scaleMode);
    d.Field("referenceResolution", &Canvas::referenceResolution);
    d.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    d.Field("constantScaleFactor", &Canvas::constantScaleFactor);
    d.Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::uint64_t gEnableCount = 0;
} // namespace

// Leaves firstEnabled_ at 0, so a copy gets its own place in the order when it is first enabled,
// and joins the live list only then.
Canvas::Canvas(const Canvas& other)
    : Component(other), scaleMode(other.scaleMode), referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight), constantScaleFactor(other.constantScaleFactor),
      sortingOrder(other.sortingOrder) {}

Canvas::~Canvas() { std::erase(Live(), this); }

void Canvas::OnEnable() {
    // The number is given once and kept, so disabling and enabling again does not change how ties
    // in sortingOrder are broken.
    if (firstEnabled_ == 0) firstEnabled_ = ++gEnableCount;
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void Canvas::OnDisable() { std::erase(Live(), this); }

const std::vector<Canvas*>& Canvas::live() { return Live(); }

void Canvas::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

glm::vec2 Canvas::screenSize() { return Screen::size(); }

float Canvas::scaleFactor() const {
    const glm::vec2 screen = Screen::size();
    // Falls back to 1 because size() and ScreenToCanvas divide by the result.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const float rw = referenceResolution.x > 0.0f ? referenceResolution.x : screen.x;
    const float rh = referenceResolution.y > 0.0f ? referenceResolution.y : screen.y;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(screen.x / rw, screen.y / rh);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float lw = std::log2(screen.x / rw);
    const float lh = std::log2(screen.y / rh);
    // Blending logarithms makes doubling and halving cancel out. A 2560 x 720 screen with a 1280 x
    // 720 reference and match 0.5 gives lw 1, lh 0 and a factor of 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

glm::vec2 Canvas::size() const { return Screen::size() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (const Object* p = object().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    const float s = scaleFactor();
    // The y axis flips before scaling: on a 720 pixel high screen at factor 2, pixel row 100
    // becomes (720 - 100) / 2 = 310.
    return {screen.x / s, (Screen::size().y - screen.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
    const float s = scaleFactor();
    return {canvas.x * s, Screen::size().y - canvas.y * s};
}

} // namespace platform::ui
