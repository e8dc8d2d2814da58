/*
 * Derives a widget's look from its interactable flag, a count of held presses and a hover flag.
 * The pointer hooks change only the count and the flag; state() ranks them on request, and tint()
 * and stateSprite() translate the result for whichever transition is selected.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/Describe.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

BL_DEFINE_COMPONENT(Selectable, platform::Component)

void Selectable::Describe(Describer<Selectable>& d) {
    d.Field("interactable", &Selectable::interactable);
    d.Field("transition", &Selectable::transition);
    d.Field("targetGraphic", &Selectable::targetGraphic);
    d.Field("normalColor", &Selectable::normalColor);
    d.Field("highlightedColor", &Selectable::highlightedColor);
    d.Field("pressedColor", &Selectable::pressedColor);
    d.Field("disabledColor", &Selectable::disabledColor);
    d.Field("highlightedSprite", &Selectable::highlightedSprite);
    d.Field("pressedSprite", &Selectable::pressedSprite);
    d.Field("disabledSprite", &Selectable::disabledSprite);
}

// Leaves out presses_ and hovered_, so a copy made while the original is held or hovered starts
// with neither. A new setting has to be added to this list, or copies fall back to its default.
Selectable::Selectable(const Selectable& other)
    : Component(other), interactable(other.interactable), transition(other.transition),
      targetGraphic(other.targetGraphic), normalColor(other.normalColor), highlightedColor(other.highlightedColor),
      pressedColor(other.pressedColor), disabledColor(other.disabledColor),
      highlightedSprite(other.highlightedSprite), pressedSprite(other.pressedSprite),
      disabledSprite(other.disabledSprite) {}

SelectionState Selectable::state() const {
    // The order is the priority: disabled hides a press, and a press hides hovering.
    if (!interactable) return SelectionState::Disabled;
    if (presses_ > 0) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

glm::vec4 Selectable::tint() const {
    if (transition != Transition::ColorTint) return glm::vec4(1.0f);
    switch (state()) {
    case SelectionState::Normal: return normalColor;
    case SelectionState::Highlighted: return highlightedColor;
    case SelectionState::Pressed: return pressedColor;
    case SelectionState::Disabled: return disabledColor;
    }
    return normalColor;
}

const Sprite* Selectable::stateSprite() const {
    if (transition != Transition::SpriteSwap) return nullptr;
    const Sprite* s = nullptr;
    switch (state()) {
    case SelectionState::Normal: return nullptr;
    case SelectionState::Highlighted: s = &highlightedSprite; break;
    case SelectionState::Pressed: s = &pressedSprite; break;
    case SelectionState::Disabled: s = &disabledSprite; break;
    }
    // An empty sprite for the state yields null, the same answer as for no swap at all.
    return s && !s->empty() ? s : nullptr;
}

void Selectable::OnPointerDown(const PointerEvent&) { ++presses_; }

void Selectable::OnPointerUp(const PointerEvent&) {
    // OnDisable clears the count while pointers may still be down, so a late release must not take
    // it below zero.
    if (presses_ > 0) --presses_;
}

void Selectable::OnDisable() {
    presses_ = 0;
    hovered_ = false;
}

} // namespace platform::ui
