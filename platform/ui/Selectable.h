#pragma once
// Base of the widgets that take the pointer (buttons, sliders, input fields): whether they are
// interactable, their look per state (a colour tint or a sprite swap on the target graphic) and the
// pointer hooks that UiEvents calls. A non-interactable widget still catches presses, so they do not
// reach what lies below it; it just ignores them.
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

struct PointerEvent {
    glm::vec2 screen{0.0f}; // pixels, origin top-left
    int pointerId = 0;      // 0 the mouse or first finger
};

class Selectable : public Component {
    BL_COMPONENT(Selectable)
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic; // null: the graphic on the same object
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Sprite highlightedSprite, pressedSprite, disabledSprite; // SpriteSwap; empty keeps the image's own

    Selectable() = default;
    Selectable(const Selectable& other);

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectionState state() const;
    bool isPressed() const { return presses_ > 0; } // by any pointer
    bool isHovered() const { return hovered_; }

    Graphic* graphic() const;
    // The colour multiplier of the current state (white unless tinting).
    glm::vec4 tint() const;
    // The sprite the current state swaps in, or null.
    const Sprite* stateSprite() const;

    // --- pointer hooks, called by UiEvents (only while interactable, except exit and up) ---
    virtual void OnPointerDown(const PointerEvent& e);
    virtual void OnPointerUp(const PointerEvent& e);
    virtual void OnPointerClick(const PointerEvent& e) {}
    virtual void OnDrag(const PointerEvent& e) {}
    virtual void OnPointerEnter() { hovered_ = true; }
    virtual void OnPointerExit() { hovered_ = false; }
    // Keyboard focus (input fields).
    virtual bool TakesFocus() const { return false; }
    virtual void OnFocus() {}
    virtual void OnBlur() {}

    void OnDisable() override;

private:
    int presses_ = 0; // pointers holding it down
    bool hovered_ = false;
};

} // namespace platform::ui
