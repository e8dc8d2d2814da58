#include "platform/ui/Canvas.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiFields.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
glm::vec2 gScreen{1280.0f, 720.0f};
}

BL_DEFINE_COMPONENT(Canvas, platform::Component)

void Canvas::Describe(Describer<Canvas>& d) {
    d.Field("scaleMode", &Canvas::scaleMode);
    d.Field("referenceResolution", &Canvas::referenceResolution);
    d.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    d.Field("constantScaleFactor", &Canvas::constantScaleFactor);
    d.Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::SetScreenSize(int width, int height) {
    gScreen = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

glm::vec2 Canvas::screenSize() { return gScreen; }

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const float rw = referenceResolution.x > 0.0f ? referenceResolution.x : gScreen.x;
    const float rh = referenceResolution.y > 0.0f ? referenceResolution.y : gScreen.y;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float lw = std::log2(gScreen.x / rw);
    const float lh = std::log2(gScreen.y / rh);
    return std::exp2(lw + (lh - lw) * m);
}

glm::vec2 Canvas::size() const { return gScreen / scaleFactor(); }

bool Canvas::isRootCanvas() const {
    for (const Object* p = object().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    const float s = scaleFactor();
    return {screen.x / s, (gScreen.y - screen.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
    const float s = scaleFactor();
    return {canvas.x * s, gScreen.y - canvas.y * s};
}

} // namespace platform::ui
