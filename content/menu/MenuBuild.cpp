/*
 * Gives the menu's builders their common pieces: placed primitives, click bindings, and the
 * dialogs, headers and currency chips composed from smaller widgets. The functions keep no state
 * between calls; they create objects under the parent they are given and return or store
 * references to them. Builders typically fill what comes back and then bind its buttons.
 */
#include "content/menu/MenuBuild.h"

#include "content/ui/MenuWidgets.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/CurrencyLabel.h"
#include "game/frontend/PanelPop.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace menubuild {

// The object is created under its parent first, so the transform values set afterwards are local
// to it. The layer goes on this object alone; a part added beneath it needs its own layer
// argument.
Object& Part(platform::Scene& s, Object& parent, platform::PrimitiveType type, const char* name, glm::vec3 pos,
             glm::vec3 scale, platform::Color c, glm::vec3 euler, int layer) {
    Object& o = platform::CreatePrimitive(s, type, name, c, &parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);
    o.layer = layer;
    return o;
}

// The operation is named by a string, so the compiler cannot catch a misspelt or renamed one.
void OnClick(Object& button, platform::Component& target, const std::string& op, platform::ValueList args) {
    uibuild::Bind(button, target, op, std::move(args));
}
void OnClickShow(Object& button, Object& target, bool shown) {
    // An object without a Button is skipped silently: no binding is made and nothing is reported.
    if (auto* b = button.GetComponent<ui::Button>()) b->onClick.AddSetActiveBinding(target, shown);
}
// Requires a RectTransform, since the result is dereferenced unchecked.
ui::RectTransform& RectOf(Object& o) { return *o.GetComponent<ui::RectTransform>(); }
// With the anchors at both top corners, sizeDelta.x is added to the parent's width: an inset of 20
// gives -40, so a parent 1000 wide yields 960. The top pivot makes the distance downwards a
// negative y.
void StretchX(Object& o, float height, float fromTop, float inset) {
    auto& r = RectOf(o);
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {-2 * inset, height};
    r.SetAnchoredPosition({0, -fromTop});
}
// Returns the veil, not the card, so switching that one object shows or hides the whole dialog.
Object& Dialog(Object& parent, const std::string& name, glm::vec2 size, const std::string& title) {
    Object& veil = menuui::Veil(parent, name, true);
    Object& card = menuui::Card(veil, "Card", {0.5f, 0.5f}, size);
    card.AddComponent<PanelPop>();
    menuui::Caption(card, "Title", title, {0.5f, 1.0f}, {size.x - 60, 50}, {0, -18}, 28, ui::TextAnchor::MiddleCenter,
                    pal::kText, true);
    veil.SetActive(false);
    return veil;
}
// The name must match the one given in Dialog, as the lookup is not checked.
Object& CardOf(Object& dialog) { return *dialog.FindChild("Card"); }

std::string Money(int value) { return std::to_string(value); }

void ScreenHeader(Object& screen, const std::string& title, const std::string& subtitle) {
    Object& bar = menuui::Box(screen, "Header", {0.5f, 1.0f}, {100, 84}, {0, 0}, {0.02f, 0.025f, 0.02f, 0.82f});
    // Replaces the placeholder width of 100 with the full width of the screen.
    StretchX(bar, 84, 0);
    menuui::Box(bar, "Line", {0.5f, 0.0f}, {100, 2}, {0, 0}, pal::kAccent);
    // 82 down in a bar 84 tall puts the line, 2 high, exactly on the lower edge.
    StretchX(*bar.FindChild("Line"), 2, 82);
    menuui::Caption(bar, "Title", title, {0.5f, 0.5f}, {600, 40}, {0, 10}, 30, ui::TextAnchor::MiddleCenter, pal::kText,
                    true);
    menuui::Caption(bar, "Subtitle", subtitle, {0.5f, 0.5f}, {600, 24}, {0, -20}, 15, ui::TextAnchor::MiddleCenter,
                    pal::kAccent, true);
}

void CoinChip(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
              platform::Ref<ui::Text>& label, const std::string& text) {
    Object& chip = menuui::Box(parent, name, anchor, {210, 46}, position, {0.0f, 0.0f, 0.0f, 0.55f});
    menuui::IconImage(chip, "Coin", menuui::Icon::Coin, {0.0f, 0.5f}, {30, 30}, {12, 0}, pal::kAccent);
    ui::Text& amount = menuui::Caption(chip, "Amount", text, {1.0f, 0.5f}, {150, 40}, {-14, 0}, 24,
                                       ui::TextAnchor::MiddleRight, pal::kText, true);
    label = &amount;
    // Follows every change of the saved currency, not only the menu's start.
    amount.object().AddComponent<CurrencyLabel>().label = &amount;
}

} // namespace menubuild
