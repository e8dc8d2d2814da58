/*
 * Assembles objects and components into ready widgets and hands back a reference to the main one.
 * Two templates do the common part: create the child, add the widget component, then the
 * RectTransform, either placed at an anchor or stretched over the parent. Buttons and input fields
 * are put together step by step, as they carry an Image beside the widget. Sliders and input
 * fields also get Refs to their child parts, which is how the widget finds them.
 */
#include "platform/ui/UiFactory.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace platform::ui {

namespace {

// The RectTransform goes on after the widget's own components, so a script's "PATH.enabled" names
// the widget (the first component describing a field wins) rather than its rectangle.
template <class T>
T& Placed(Object& parent, std::string name, const UiPlace& place) {
    Object& o = parent.CreateChild(std::move(name));
    T& widget = o.AddComponent<T>();
    o.AddComponent<RectTransform>().Place(place.anchor, place.size, place.position);
    return widget;
}

// Fills the parent less `inset`, for parts that follow the size of the widget they sit in.
template <class T>
T& Stretched(Object& parent, std::string name, float inset = 0.0f) {
    Object& o = parent.CreateChild(std::move(name));
    T& widget = o.AddComponent<T>();
    o.AddComponent<RectTransform>().Stretch(inset);
    return widget;
}

} // namespace

Canvas& UiFactory::CreateCanvas(Scene& scene, std::string name, glm::vec2 referenceResolution) {
    Object& o = scene.CreateObject(std::move(name));
    Canvas& c = o.AddComponent<Canvas>();
    o.AddComponent<RectTransform>();
    c.referenceResolution = referenceResolution;
    return c;
}

Object& UiFactory::CreatePanel(Object& parent, std::string name, glm::vec4 background) {
    // With alpha 0 no Image is added, so the panel itself draws nothing and catches no pointer,
    // though its children can. `name` is moved from only in this branch, which returns, so it is
    // still intact below.
    if (background.a > 0.0f) {
        Image& img = Stretched<Image>(parent, std::move(name));
        img.color = background;
        return img.object();
    }
    Object& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Image& UiFactory::CreateImage(Object& parent, std::string name, UiPlace place, Sprite sprite, glm::vec4 color) {
    Image& img = Placed<Image>(parent, std::move(name), place);
    img.sprite = std::move(sprite);
    img.color = color;
    return img;
}

Text& UiFactory::CreateText(Object& parent, std::string name, UiPlace place, std::string text, int fontSize,
                            TextAnchor alignment) {
    Text& t = Placed<Text>(parent, std::move(name), place);
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

Button& UiFactory::CreateButton(Object& parent, std::string name, UiPlace place, std::string label, Sprite sprite) {
    Object& o = parent.CreateChild(std::move(name));
    o.AddComponent<Image>().sprite = std::move(sprite);
    Button& b = o.AddComponent<Button>();
    o.AddComponent<RectTransform>().Place(place.anchor, place.size, place.position);
    if (!label.empty()) {
        Text& t = Stretched<Text>(o, "Text");
        t.text = std::move(label);
        // Half the button's height, truncated: 40 units give 20. Heights below 2 truncate to 0 or
        // less and fall back to 14.
        t.fontSize = static_cast<int>(place.size.y * 0.5f) > 0 ? static_cast<int>(place.size.y * 0.5f) : 14;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = {0.1f, 0.1f, 0.1f, 1.0f};
        // Hit tests then report the button's object rather than its label.
        t.raycastTarget = false;
    }
    return b;
}

Slider& UiFactory::CreateSlider(Object& parent, std::string name, UiPlace place, float minValue, float maxValue,
                                float value) {
    Slider& s = Placed<Slider>(parent, std::move(name), place);
    Object& o = s.object();
    // Creation order is drawing order: the fill covers the background and the handle lies over
    // both.
    Stretched<Image>(o, "Background").color = {0.25f, 0.25f, 0.25f, 1.0f};
    Image& fill = Stretched<Image>(o, "Fill");
    fill.color = {0.3f, 0.6f, 1.0f, 1.0f};
    Object& handle = o.CreateChild("Handle");
    Image& hi = handle.AddComponent<Image>();
    RectTransform& hr = handle.AddComponent<RectTransform>();
    // Taken from the slider's height: a 160 by 40 slider gives the handle a width delta of 40.
    hr.sizeDelta = {place.size.y, 0.0f};
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    s.handleRect = Ref<RectTransform>(&hr);
    s.targetGraphic = Ref<Graphic>(&hi);
    // Goes last, so that the range and the fill and handle references are in place when the value
    // is applied.
    s.SetValueWithoutNotify(value);
    return s;
}

InputField& UiFactory::CreateInputField(Object& parent, std::string name, UiPlace place, std::string placeholderText,
                                        int fontSize) {
    Object& o = parent.CreateChild(std::move(name));
    o.AddComponent<Image>();
    InputField& f = o.AddComponent<InputField>();
    o.AddComponent<RectTransform>().Place(place.anchor, place.size, place.position);
    // Placeholder and typed text share the inset of 8, the font size and the alignment, so both
    // start at the same spot in the field.
    Text& ph = Stretched<Text>(o, "Placeholder", 8.0f);
    ph.text = std::move(placeholderText);
    ph.fontSize = fontSize;
    ph.fontStyle = FontStyle::Italic;
    ph.alignment = TextAnchor::MiddleLeft;
    ph.color = {0.5f, 0.5f, 0.5f, 1.0f};
    ph.raycastTarget = false;
    Text& tx = Stretched<Text>(o, "Text", 8.0f);
    tx.fontSize = fontSize;
    tx.alignment = TextAnchor::MiddleLeft;
    tx.color = {0.1f, 0.1f, 0.1f, 1.0f};
    tx.raycastTarget = false;
    // Both parts are linked before the field's text is set, so the field already has them at that
    // point.
    f.textComponent = Ref<Text>(&tx);
    f.placeholder = Ref<Graphic>(&ph);
    f.SetTextWithoutNotify("");
    return f;
}

} // namespace platform::ui
