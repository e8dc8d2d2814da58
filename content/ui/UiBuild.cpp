/*
 * Builds UI objects in code as children of a given parent. Panel is the base step: it creates the
 * child, places it and gives it a background, and both Label and Button start from it. Button also
 * hangs a Label of its own size inside itself. Bind is separate, so a button does nothing on a
 * click until it is called.
 */
#include "content/ui/UiBuild.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::Object;

namespace uibuild {

Object& Canvas(Object& root) {
    root.AddComponent<platform::ui::Canvas>();
    return root;
}

Object& Panel(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
              glm::vec4 color, bool active) {
    Object& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<platform::ui::RectTransform>();
    // One dimension at or below zero is enough to stretch: {300, 0} fills the parent, and anchor
    // and position are ignored.
    if (size.x <= 0.0f || size.y <= 0.0f)
        rect.Stretch();
    else
        rect.Place(anchor, size, position);
    // With alpha 0, as in the default colour, the object gets no Image at all and serves only for
    // layout.
    if (color.a > 0.0f) o.AddComponent<platform::ui::Image>().color = color;
    o.SetActive(active);
    return o;
}

platform::Ref<platform::ui::Text> Label(Object& parent, const std::string& name, const std::string& text,
                                        glm::vec2 anchor, glm::vec2 size, glm::vec2 position, int fontSize) {
    Object& o = Panel(parent, name, anchor, size, position);
    auto& label = o.AddComponent<platform::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = platform::ui::TextAnchor::MiddleCenter;
    // The text takes no pointer hits, so a press on a button's caption reaches the button.
    label.raycastTarget = false;
    return &label;
}

Object& Button(Object& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
               glm::vec2 size, glm::vec2 position) {
    Object& o = Panel(parent, name, anchor, size, position, {0.2f, 0.25f, 0.3f, 0.9f});
    o.AddComponent<platform::ui::Button>();
    Label(o, "Label", label, {0.5f, 0.5f}, size);
    return o;
}

void Bind(Object& button, platform::Component& target, const std::string& op, platform::ValueList args) {
    // An object without a Button component is passed over silently.
    if (auto* b = button.GetComponent<platform::ui::Button>()) b->onClick.AddBinding(target, op, std::move(args));
}

}  // namespace uibuild
