#pragma once
// Builders for the usual widget shapes, for scene builders and tests: a canvas, panels, images,
// labels, buttons with a label, sliders with fill and handle, input fields with placeholder.
// Every widget gets a RectTransform placed by UiPlace; change anything afterwards as needed.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace platform {
class Object;
class Scene;
} // namespace platform

namespace platform::ui {

// A fixed-size rectangle at one anchor point of its parent (the pivot at the same point), offset by
// `position`; canvas units.
struct UiPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 size{160.0f, 40.0f};
    glm::vec2 position{0.0f};
};

class UiFactory {
public:
    // A root object with a Canvas laid out for `referenceResolution`.
    static Canvas& CreateCanvas(Scene& scene, std::string name = "Canvas",
                                glm::vec2 referenceResolution = {1280.0f, 720.0f});
    // A plain object stretched over its parent, switched on and off as a unit; with a background
    // image when `background` has alpha above 0.
    static Object& CreatePanel(Object& parent, std::string name, glm::vec4 background = glm::vec4(0.0f));
    static Image& CreateImage(Object& parent, std::string name, UiPlace place, Sprite sprite = {},
                              glm::vec4 color = glm::vec4(1.0f));
    static Text& CreateText(Object& parent, std::string name, UiPlace place, std::string text, int fontSize = 24,
                            TextAnchor alignment = TextAnchor::MiddleCenter);
    // An image with a Button, and a child "Text" label (not catching the pointer) when given.
    static Button& CreateButton(Object& parent, std::string name, UiPlace place, std::string label = {},
                                Sprite sprite = {});
    // Children "Background", "Fill" (fillRect) and "Handle" (handleRect, the target graphic).
    static Slider& CreateSlider(Object& parent, std::string name, UiPlace place, float minValue = 0.0f,
                                float maxValue = 1.0f, float value = 0.0f);
    // An image with an InputField; children "Placeholder" and "Text".
    static InputField& CreateInputField(Object& parent, std::string name, UiPlace place,
                                        std::string placeholderText = {}, int fontSize = 24);
};

} // namespace platform::ui
