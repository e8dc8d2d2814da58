/*
 * Keeps a keyboard and pad focus over the menu's Selectable widgets, chosen by where they lie on
 * screen instead of by a fixed tab order. OnUpdate turns input actions into Navigate calls, which
 * move the focus, click the focused widget or click a back button, and then the frame is placed
 * again. The focus is tested for reachability whenever it is read, so a widget that gets hidden or
 * covered loses it without being told. Its last centre is remembered, and the next move starts
 * from there.
 */
#include "game/frontend/MenuNavigator.h"

#include "platform/input/InputState.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTree.h"

#include <limits>

using platform::ui::Selectable;

BL_DEFINE_COMPONENT(MenuNavigator, platform::Component)

void MenuNavigator::Describe(platform::Describer<MenuNavigator>& d) {
    d.Field("focusFrame", &MenuNavigator::focusFrame);
    d.Field("backButtons", &MenuNavigator::backButtons);
    // The null setter leaves the property without a way to write it; the focus changes through
    // Navigate.
    d.Property("focused", &MenuNavigator::focusedPath, static_cast<void (MenuNavigator::*)(std::string)>(nullptr));
    d.Op("Navigate", &MenuNavigator::NavigateOp);
}

namespace {
platform::ui::UiRect ScreenRectOf(const Selectable& w) {
    return platform::ui::RectTransform::GeometryOf(w.object()).ScreenRect();
}
std::string PathOf(const platform::Object& o) {
    std::string path = o.name;
    for (const platform::Object* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}
} // namespace

bool MenuNavigator::Reachable(const Selectable& widget) {
    if (!widget.IsInteractable()) return false;
    const platform::ui::UiRect r = ScreenRectOf(widget);
    // A rectangle without area has no meaningful centre to test.
    if (r.IsDegenerate()) return false;
    // Only the centre point counts: a panel over it makes the widget unreachable even if its edges
    // still show.
    return platform::ui::UiTree::HitTest(r.center()).receiver == &widget;
}

// focus_ is not cleared when the widget becomes unreachable, so the same widget has the focus
// again once it is uncovered, unless a move has chosen another.
platform::Object* MenuNavigator::focused() const { return focus_ && Reachable(*focus_) ? &focus_->object() : nullptr; }

std::string MenuNavigator::focusedPath() const {
    const platform::Object* o = focused();
    return o ? PathOf(*o) : std::string();
}

void MenuNavigator::OnUpdate() {
    platform::InputState& in = platform::InputState::Main();
    // Typing into a field owns the keys until the edit ends.
    if (!platform::ui::UiEvents::Main().wantsTextInput()) {
        if (in.WasPressed(kUp)) Navigate("up");
        if (in.WasPressed(kDown)) Navigate("down");
        if (in.WasPressed(kLeft)) Navigate("left");
        if (in.WasPressed(kRight)) Navigate("right");
        if (in.WasPressed(kSubmit)) Navigate("enter");
        if (in.WasPressed(kCancel)) Navigate("escape");
    }
    // Runs even without a key press, because the focused widget may have moved, been covered or
    // been hidden since the last frame.
    PlaceFrame();
}

bool MenuNavigator::Navigate(std::string key) {
    bool done = false;
    if (key == "up")
        done = Move({0.0f, -1.0f});
    else if (key == "down")
        done = Move({0.0f, 1.0f});
    else if (key == "left")
        done = Move({-1.0f, 0.0f});
    else if (key == "right")
        done = Move({1.0f, 0.0f});
    else if (key == "enter")
        done = Press();
    else if (key == "escape")
        done = Back();
    PlaceFrame();
    return done;
}

bool MenuNavigator::Move(glm::vec2 direction) {
    Selectable* current = focused() ? focus_.get() : nullptr;
    // Left and right move a focused slider's value.
    if (current && direction.y == 0.0f)
        if (auto* slider = dynamic_cast<platform::ui::Slider*>(current)) {
            // A tenth of the range per press: 0.1 on a slider from 0 to 1. The press counts as
            // handled even at the end of the range.
            const float step = (slider->maxValue - slider->minValue) * 0.1f;
            slider->SetValue(slider->value() + (direction.x > 0.0f ? step : -step));
            return true;
        }
    const glm::vec2 from = current ? ScreenRectOf(*current).center() : lastCenter_;
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* w : platform::FindObjectsOfType<Selectable>()) {
        if (w == current || !Reachable(*w)) continue;
        const glm::vec2 c = ScreenRectOf(*w).center();
        // lastCenter_ starts at -1, which marks that nothing was ever focused. The direction is
        // ignored here and height weighs four times as much as x: a widget at (60, 30) scores 180
        // and beats one at (40, 200) with 840.
        if (!current && from.x < 0.0f) { // nothing focused yet: start at the top-left widget
            const float score = c.y * 4.0f + c.x;
            if (score < bestScore) bestScore = score, best = w;
            continue;
        }
        const glm::vec2 d = c - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops widgets behind the start point or level with it; y grows downwards, so "up" is -1.
        if (along <= 1.0f) continue;
        // Sideways distance costs 2.5 times the forward distance. Moving right, a widget 100 ahead
        // and 40 off the line scores 200 and loses to one 180 straight ahead.
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        const float score = along + across * 2.5f;
        if (score < bestScore) bestScore = score, best = w;
    }
    if (!best) return false;
    focus_ = best;
    lastCenter_ = ScreenRectOf(*best).center();
    return true;
}

bool MenuNavigator::Press() {
    platform::Object* o = focused();
    if (!o) return Move({0.0f, 1.0f}); // the first press of Enter only shows the focus
    // Saved before the click, since the click may hide this widget or its whole screen.
    lastCenter_ = ScreenRectOf(*focus_).center();
    return static_cast<bool>(platform::ui::UiEvents::Main().Click(*o));
}

bool MenuNavigator::Back() {
    for (const auto& b : backButtons) {
        if (!b || !b->activeInHierarchy()) continue;
        auto* widget = b->GetComponent<Selectable>();
        if (!widget || !Reachable(*widget)) continue;
        // The search ends at the first reachable button, whether or not its click is accepted.
        return static_cast<bool>(platform::ui::UiEvents::Main().Click(*b));
    }
    return false;
}

void MenuNavigator::PlaceFrame() {
    if (!focusFrame) return;
    platform::Object& frame = focusFrame->object();
    platform::Object* o = focused();
    if (!o) {
        if (frame.activeSelf()) frame.SetActive(false);
        return;
    }
    const platform::ui::UiRect r = platform::ui::RectTransform::GeometryOf(*o).CanvasRect();
    constexpr float margin = 5.0f;
    // With anchors and pivot all at zero, the position is simply the rectangle's corner. The
    // margin goes on both sides, so a 100 by 40 button gets a 110 by 50 frame.
    focusFrame->anchorMin = focusFrame->anchorMax = focusFrame->pivot = {0.0f, 0.0f};
    focusFrame->SetAnchoredPosition({r.x - margin, r.y - margin});
    focusFrame->sizeDelta = {r.width + 2 * margin, r.height + 2 * margin};
    if (!frame.activeSelf()) frame.SetActive(true);
}
