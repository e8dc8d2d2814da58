#pragma once
// A value between minValue and maxValue picked along the slider's rectangle. Setting the value (by
// the pointer, by code or by a script) clamps it and, when it changes, fires onValueChanged with
// the new value. The fill and handle rectangles are re-anchored to show it.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    BL_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;   // stretched from the start to the value
    Ref<RectTransform> handleRect; // placed at the value
    UiEvent<float> onValueChanged;

    // Always within the range (whichever of minValue/maxValue is lower first).
    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 along the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEvent& e);
    void UpdateVisuals();
    Value ChangedBindings() const { return OpBinding::Encode(onValueChanged.bindings); }
    void SetChangedBindings(Value v);

    float value_ = 0.0f;
};

} // namespace platform::ui
