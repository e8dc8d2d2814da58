/*
 * Routes input to widgets: a hit test finds the widget under the pointer, each pointer id keeps
 * its own pressed and hovered widget, and one focus is shared by all. The pressed widget gets the
 * later drags and the release, and a click follows only if the release lands on it again. Text and
 * keys skip the hit test and go to the focused input field. Click first checks an object, then
 * sends a press and release through the same path.
 */
#include "platform/ui/UiEvents.h"

#include "platform/scene/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

UiEvents& UiEvents::Main() {
    static UiEvents events;
    return events;
}

// Exit reaches the old widget before enter reaches the new one; an unchanged widget gets neither,
// so moves inside it are silent.
void UiEvents::UpdateHover(Pointer& p, Selectable* now) {
    Selectable* before = p.hovered.get();
    if (before == now) return;
    if (before) before->OnPointerExit();
    p.hovered = Ref<Selectable>(now);
    if (now && now->IsInteractable()) now->OnPointerEnter();
}

bool UiEvents::IsOverUi(glm::vec2 screen) const { return UiTree::HitTest(screen).object != nullptr; }

bool UiEvents::PointerDown(glm::vec2 screen, int pointerId) {
    Observe({Observed::Kind::Down, screen, pointerId, {}});
    Pointer& p = PointerState(pointerId);
    // Pairs the earlier press with a release before the pointer takes a new widget; no click is
    // sent for it.
    if (Selectable* old = p.pressed.get()) old->OnPointerUp({screen, pointerId}); // a lost release
    p.pressed.reset();
    const UiHit hit = UiTree::HitTest(screen);
    Selectable* target = hit.receiver && hit.receiver->IsInteractable() ? hit.receiver : nullptr;
    UpdateHover(p, target);
    // Pressing anywhere but the focused field ends its editing.
    if (Selectable* f = focus_.get(); f && f != target) SetFocus(nullptr);
    // A press on a non-interactable widget or a plain graphic still returns true, so the caller
    // can tell it landed on the UI.
    if (!target) return hit.object != nullptr;
    p.pressed = Ref<Selectable>(target);
    target->OnPointerDown({screen, pointerId});
    if (target->TakesFocus()) SetFocus(target);
    return true;
}

void UiEvents::PointerMove(glm::vec2 screen, int pointerId) {
    Observe({Observed::Kind::Move, screen, pointerId, {}});
    Pointer& p = PointerState(pointerId);
    // While a widget is held, moves are drags for it even outside its rectangle, and hover stays
    // as it was.
    if (Selectable* s = p.pressed.get()) {
        if (s->IsInteractable()) s->OnDrag({screen, pointerId});
        return;
    }
    const UiHit hit = UiTree::HitTest(screen);
    UpdateHover(p, hit.receiver && hit.receiver->IsInteractable() ? hit.receiver : nullptr);
}

void UiEvents::PointerUp(glm::vec2 screen, int pointerId) {
    Observe({Observed::Kind::Up, screen, pointerId, {}});
    Pointer& p = PointerState(pointerId);
    Selectable* s = p.pressed.get();
    // Cleared before the hooks run, so pressed() called from them already reports nothing held.
    p.pressed.reset();
    if (!s) return;
    s->OnPointerUp({screen, pointerId});
    const UiHit hit = UiTree::HitTest(screen);
    // Sliding off before the release cancels the click, as does a widget that is no longer
    // interactable after OnPointerUp.
    if (hit.receiver == s && s->IsInteractable()) s->OnPointerClick({screen, pointerId});
}

void UiEvents::TextInput(std::string_view utf8) {
    Observe({Observed::Kind::Text, {}, 0, utf8});
    if (InputField* f = focused()) f->InsertText(utf8);
}

void UiEvents::KeyDown(UiKey key) {
    Observe({Observed::Kind::Key, {}, 0, {}, key});
    if (InputField* f = focused()) f->HandleKey(key);
}

InputField* UiEvents::focused() const {
    Selectable* s = focus_.get();
    // Focus may stay on a widget that stopped being interactable; text and keys are dropped
    // meanwhile.
    if (!s || !s->IsInteractable()) return nullptr;
    return dynamic_cast<InputField*>(s);
}

void UiEvents::SetFocus(Selectable* field) {
    Selectable* old = focus_.get();
    if (old == field) return;
    // Stored before the hooks, so a hook that reads the focus sees the new widget; the old one
    // blurs first.
    focus_ = Ref<Selectable>(field);
    if (old) old->OnBlur();
    if (field) field->OnFocus();
}

Selectable* UiEvents::pressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

void UiEvents::Reset() {
    for (auto& [id, p] : pointers_) {
        // Held widgets are released without a click, so a reset triggers no button.
        if (Selectable* s = p.pressed.get()) s->OnPointerUp({{0, 0}, id});
        if (Selectable* s = p.hovered.get()) s->OnPointerExit();
    }
    pointers_.clear();
    if (Selectable* f = focus_.get()) f->OnBlur();
    focus_.reset();
}

UiResult UiEvents::Click(Object& object) {
    auto fail = [&](std::string why) { return UiResult{false, "cannot click '" + object.path() + "': " + why}; };
    if (object.isDestroying()) return fail("it is being destroyed");
    if (!object.activeInHierarchy()) return fail(object.activeSelf() ? "a parent is inactive" : "it is inactive");
    Selectable* widget = nullptr;
    for (Selectable* s : object.GetComponents<Selectable>())
        if (s->enabled()) { widget = s; break; }
    if (!widget) {
        auto all = object.GetComponents<Selectable>();
        return fail(all.empty() ? "it has no button" : "its " + all.front()->type().name + " is disabled");
    }
    if (!widget->interactable) return fail("its " + widget->type().name + " is not interactable");
    const RectGeometry g = RectTransform::GeometryOf(object);
    if (!g.canvas) return fail("it is not under a Canvas");
    const UiRect r = g.ScreenRect();
    if (r.IsDegenerate()) return fail("its rectangle has no area on screen (size or scale is zero)");
    // The centre first, then points toward the corners, for buttons partly under something.
    static const glm::vec2 probes[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    std::string cover;
    for (glm::vec2 f : probes) {
        // For a rectangle with min (100, 50) and size (200, 100), the probes start at (200, 100),
        // then (150, 75).
        const glm::vec2 pt = r.min() + f * r.size();
        const UiHit hit = UiTree::HitTest(pt);
        if (hit.receiver == widget) {
            ClickAt(pt);
            return {};
        }
        if (cover.empty() && hit.object) cover = hit.object->path();
    }
    return fail(cover.empty() ? "nothing is reachable there" : "it is covered by '" + cover + "'");
}

void UiEvents::ClickAt(glm::vec2 pt) {
    Observe({Observed::Kind::Click, pt, 0, {}});
    // A pointer id of its own, so a finger held elsewhere is not disturbed.
    constexpr int kScriptPointer = 1000;
    clicking_ = true;
    PointerDown(pt, kScriptPointer);
    PointerUp(pt, kScriptPointer);
    clicking_ = false;
    // The press made the widget hovered; once the entry is erased, no later move could send its
    // exit.
    if (Selectable* h = pointers_[kScriptPointer].hovered.get()) h->OnPointerExit();
    pointers_.erase(kScriptPointer);
}

UiResult Click(Object& object) { return UiEvents::Main().Click(object); }
bool PointerDown(glm::vec2 screen, int pointerId) { return UiEvents::Main().PointerDown(screen, pointerId); }
void PointerMove(glm::vec2 screen, int pointerId) { UiEvents::Main().PointerMove(screen, pointerId); }
void PointerUp(glm::vec2 screen, int pointerId) { UiEvents::Main().PointerUp(screen, pointerId); }

} // namespace platform::ui
