#pragma once
// A push button: a press and release over it while it is interactable fires `onClick`.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class Button : public Selectable {
    BL_COMPONENT(Button)
public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent& e) override;

private:
    Value ClickBindings() const { return OpBinding::Encode(onClick.bindings); }
    void SetClickBindings(Value v);
};

} // namespace platform::ui
