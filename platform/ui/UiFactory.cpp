#include "platform/ui/UiFactory.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace platform::ui {

namespace {

Object& Placed(Object& parent, std::string name, const UiPlace& place) {
    Object& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>().Place(place.anchor, place.size, place.position);
    return o;
}

Object& Stretched(Object& parent, std::string name, float inset = 0.0f) {
    Object& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>().Stretch(inset);
    return o;
}

} // namespace

Canvas& UiFactory::CreateCanvas(Scene& scene, std::string name, glm::vec2 referenceResolution) {
    Object& o = scene.CreateObject(std::move(name));
    o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.referenceResolution = referenceResolution;
    return c;
}

Object& UiFactory::CreatePanel(Object& parent, std::string name, glm::vec4 background) {
    Object& o = Stretched(parent, std::move(name));
    if (background.a > 0.0f) o.AddComponent<Image>().color = background;
    return o;
}

Image& UiFactory::CreateImage(Object& parent, std::string name, UiPlace place, Sprite sprite, glm::vec4 color) {
    Image& img = Placed(parent, std::move(name), place).AddComponent<Image>();
    img.sprite = std::move(sprite);
    img.color = color;
    return img;
}

Text& UiFactory::CreateText(Object& parent, std::string name, UiPlace place, std::string text, int fontSize,
                            TextAnchor alignment) {
    Text& t = Placed(parent, std::move(name), place).AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

Button& UiFactory::CreateButton(Object& parent, std::string name, UiPlace place, std::string label, Sprite sprite) {
    Object& o = Placed(parent, std::move(name), place);
    o.AddComponent<Image>().sprite = std::move(sprite);
    Button& b = o.AddComponent<Button>();
    if (!label.empty()) {
        Text& t = Stretched(o, "Text").AddComponent<Text>();
        t.text = std::move(label);
        t.fontSize = static_cast<int>(place.size.y * 0.5f) > 0 ? static_cast<int>(place.size.y * 0.5f) : 14;
        t.alignment = TextAnchor::MiddleCenter;
        t.color = {0.1f, 0.1f, 0.1f, 1.0f};
        t.raycastTarget = false;
    }
    return b;
}

Slider& UiFactory::CreateSlider(Object& parent, std::string name, UiPlace place, float minValue, float maxValue,
                                float value) {
    Object& o = Placed(parent, std::move(name), place);
    Image& bg = Stretched(o, "Background").AddComponent<Image>();
    bg.color = {0.25f, 0.25f, 0.25f, 1.0f};
    Object& fill = Stretched(o, "Fill");
    fill.AddComponent<Image>().color = {0.3f, 0.6f, 1.0f, 1.0f};
    Object& handle = o.CreateChild("Handle");
    RectTransform& hr = handle.AddComponent<RectTransform>();
    hr.sizeDelta = {place.size.y, 0.0f};
    Image& hi = handle.AddComponent<Image>();
    Slider& s = o.AddComponent<Slider>();
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    s.handleRect = Ref<RectTransform>(&hr);
    s.targetGraphic = Ref<Graphic>(&hi);
    s.SetValueWithoutNotify(value);
    return s;
}

InputField& UiFactory::CreateInputField(Object& parent, std::string name, UiPlace place, std::string placeholderText,
                                        int fontSize) {
    Object& o = Placed(parent, std::move(name), place);
    o.AddComponent<Image>();
    Text& ph = Stretched(o, "Placeholder", 8.0f).AddComponent<Text>();
    ph.text = std::move(placeholderText);
    ph.fontSize = fontSize;
    ph.fontStyle = FontStyle::Italic;
    ph.alignment = TextAnchor::MiddleLeft;
    ph.color = {0.5f, 0.5f, 0.5f, 1.0f};
    ph.raycastTarget = false;
    Text& tx = Stretched(o, "Text", 8.0f).AddComponent<Text>();
    tx.fontSize = fontSize;
    tx.alignment = TextAnchor::MiddleLeft;
    tx.color = {0.1f, 0.1f, 0.1f, 1.0f};
    tx.raycastTarget = false;
    InputField& f = o.AddComponent<InputField>();
    f.textComponent = Ref<Text>(&tx);
    f.placeholder = Ref<Graphic>(&ph);
    f.SetTextWithoutNotify("");
    return f;
}

} // namespace platform::ui
