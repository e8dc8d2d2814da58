/*
 * Turns both scripted and pointer clicks into the onClick event: Click hands the object to the
 * UiEvents routing, and OnPointerClick invokes the bindings.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Describe.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFields.h"

namespace platform::ui {

BL_DEFINE_COMPONENT(Button, Selectable)

void Button::Describe(Describer<Button>& d) {
    d.Property("onClick", &Button::ClickBindings, &Button::SetClickBindings);
    d.Op("Click", &Button::Click);
}

void Button::Click() {
    UiResult r = UiEvents::Main().Click(object());
    if (!r) Log::Error(r.message);
}

void Button::SetClickBindings(Value v) {
    if (!OpBinding::Decode(v, onClick.bindings)) Log::Error("Button '" + object().name + "': unreadable onClick bindings");
}

// Interactability is tested again here, so a direct call on a non-interactable button fires
// nothing.
void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace platform::ui
