/*
 * Sets the canvas's width-or-height match from the screen's shape on enable and on every update,
 * so a change of screen size is followed.
 */
#include "game/frontend/CanvasFit.h"

#include "platform/scene/Describe.h"
#include "platform/ui/Canvas.h"

BL_DEFINE_COMPONENT(CanvasFit, platform::Component)

void CanvasFit::Describe(platform::Describer<CanvasFit>&) {}

float CanvasFit::MatchFor(float screenAspect, float referenceAspect) {
    // A 4:3 screen (1.33) against a 16:9 reference (1.78) gives 0.
    return screenAspect < referenceAspect ? 0.0f : 1.0f;
}

void CanvasFit::Fit() {
    auto* canvas = object().GetComponent<platform::ui::Canvas>();
    if (!canvas) return;
    const glm::vec2 screen = platform::ui::Canvas::screenSize();
    const glm::vec2 ref = canvas->referenceResolution;
    canvas->matchWidthOrHeight = MatchFor(screen.x / screen.y, ref.x / ref.y);
}
