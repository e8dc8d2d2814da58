#pragma once
// A push button: a press and release over it while it is interactable fires `onClick`.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Button : public Selectable {
    BL_COMPONENT(Button)
public:
    UiEvent<> onClick;

    // Presses and releases it through the pointer routing, as the scenario command "click" does
    // (described as the operation "Click"); a refusal (covered, hidden, not interactable) is
    // logged and changes nothing.
    void Click();

    void OnPointerClick(const PointerEvent& e) override;

private:
    Value ClickBindings() const { return OpBinding::Encode(onClick.bindings); }
    void SetClickBindings(Value v);
};

} // namespace platform::ui
