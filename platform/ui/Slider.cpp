/*
 * Keeps one number and shows it by moving the anchors of the fill and handle. Pointer positions
 * become a fraction of the slider's canvas rectangle, then a value through SetNormalizedValue, and
 * all setters end in Set, which clamps, updates the visuals and notifies.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFields.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

BL_DEFINE_COMPONENT(Slider, Selectable)

void Slider::Describe(Describer<Slider>& d) {
    d.Field("minValue", &Slider::minValue);
    d.Field("maxValue", &Slider::maxValue);
    d.Field("wholeNumbers", &Slider::wholeNumbers);
    d.Field("direction", &Slider::direction);
    d.Field("fillRect", &Slider::fillRect);
    d.Field("handleRect", &Slider::handleRect);
    d.Property("value", &Slider::value, &Slider::SetValue);
    d.Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);
    d.Property("onValueChanged", &Slider::ChangedBindings, &Slider::SetChangedBindings);
}

void Slider::SetChangedBindings(Value v) {
    // A failed Decode leaves the existing bindings in place.
    if (!OpBinding::Decode(v, onValueChanged.bindings))
        Log::Error("Slider '" + object().name + "': unreadable onValueChanged bindings");
}

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, since its comparisons are all false, so NaN becomes the
    // lower limit first.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Clamps again on reading because the limits are public fields that can change after value_ was
// stored.
float Slider::value() const { return Clamp(value_); }

void Slider::Set(float v, bool notify) {
    const float before = value();
    value_ = Clamp(v);
    // Runs before the listeners, so they find the anchors already at the new value.
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits work: from 10 to 0, the value 7 gives (7 -
    // 10) / -10 = 0.3.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) n = 0.0f;
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        // At n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed; the other axis spans the
        // whole parent.
        f->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        f->anchorMax[axis] = reversed ? 1.0f : n;
        f->anchorMin[1 - axis] = 0.0f;
        f->anchorMax[1 - axis] = 1.0f;
    }
    if (RectTransform* h = handleRect.get()) {
        const float at = reversed ? 1.0f - n : n;
        h->anchorMin[axis] = h->anchorMax[axis] = at;
        h->anchorMin[1 - axis] = 0.0f;
        h->anchorMax[1 - axis] = 1.0f;
    }
}

void Slider::SetFromPointer(const PointerEvent& e) {
    const RectGeometry g = RectTransform::GeometryOf(object());
    if (!g.canvas) return;
    const UiRect r = g.CanvasRect();
    // Screen y runs down and canvas y runs up: at height 1080 and scale factor 2, a pointer at y =
    // 280 lies at (1080 - 280) / 2 = 400 canvas units.
    const glm::vec2 p = {e.screen.x / g.scaleFactor, (g.screenHeight - e.screen.y) / g.scaleFactor};
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float len = vertical ? r.height : r.width;
    if (len <= 0.0f) return;
    float n = vertical ? (p.y - r.y) / len : (p.x - r.x) / len;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // The base call counts the press, which the pressed look depends on.
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e); }

} // namespace platform::ui
