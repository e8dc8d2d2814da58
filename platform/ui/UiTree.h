#pragma once
// Walks the live UI: every active root canvas of the active scene and of the kept objects, in
// drawing order (ascending sortingOrder, ties in scene order; within a canvas parents before
// children, earlier siblings before later ones). Drawing and hit testing share this walk, so what
// is drawn on top is what the pointer reaches.
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <vector>

namespace platform {
class Object;
}

namespace platform::ui {

class Canvas;
class Graphic;
class Image;
class Sprite;
class Selectable;
class Text;

// One graphic to draw, resolved for the renderer.
struct UiDrawItem {
    const Graphic* graphic = nullptr; // exactly one of image / text is set
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Object* object = nullptr;
    const Canvas* canvas = nullptr;
    RectGeometry geometry;
    UiRect screenRect;       // pixels, origin top-left, y down
    float scaleFactor = 1.0f; // screen pixels per canvas unit times the accumulated local scale (x)
    glm::vec4 color{1.0f};    // graphic colour times the state tint of its button, if any
    const Sprite* sprite = nullptr; // images: the sprite to show (a state's swap or the own); may be empty
};

// What the pointer reaches at a screen point.
struct UiHit {
    Object* object = nullptr;         // the topmost object that catches the pointer there
    Selectable* receiver = nullptr;   // the widget on it or its nearest ancestor that takes presses
    UiRect screenRect;
};

class UiTree {
public:
    // Visits every active object below every active root canvas, in drawing order.
    static void ForEachNode(const std::function<void(Object&, const RectGeometry&)>& visit);
    // Enabled images and texts, in drawing order. Empty texts are included: an empty input field
    // still shows its caret in one.
    static void BuildDrawList(std::vector<UiDrawItem>& out);
    // The topmost object whose rectangle holds the point and that catches the pointer: an enabled
    // graphic with raycastTarget, or an enabled widget. Rectangles of no area catch nothing.
    static UiHit HitTest(glm::vec2 screen);
};

} // namespace platform::ui
