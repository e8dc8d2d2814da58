#pragma once
// The rectangle of a UI object inside its parent's rectangle. Anchors (0..1 of the parent's size)
// pin the rectangle's corners to the parent; `sizeDelta` is what the size adds to the anchors' span
// (the plain size when both anchors coincide); the pivot (0..1 of the own size) is the point that
// sits at the anchor reference point plus the anchored position, and the point that scaling keeps.
//
// The anchored position is the object's transform local position (x, y) and the scale its local
// scale (x, y), so transform tweens move and collapse widgets; rotation is not applied to UI.
// Canvas units have their origin at the canvas's bottom-left corner with y up; screen rectangles
// are in pixels from the top-left with y down.
//
// An object below a canvas without a RectTransform stretches over its parent (a plain panel).
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

#include <glm/vec2.hpp>

namespace platform {
class Object;
}

namespace platform::ui {

class Canvas;

// Where an object's rectangle lies: canvas point = origin + scale * local point.
struct RectGeometry {
    glm::vec2 origin{0.0f};  // the pivot in canvas units
    glm::vec2 scale{1.0f};   // accumulated local scales
    UiRect local;            // the rectangle around the pivot, in the object's own units
    const Canvas* canvas = nullptr; // root canvas; null when the object is under none
    float scaleFactor = 1.0f;       // the canvas's screen pixels per canvas unit, when it was laid out
    float screenHeight = 0.0f;      // pixels, when it was laid out

    UiRect CanvasRect() const;
    UiRect ScreenRect() const; // needs `canvas`; canvas units otherwise
    glm::vec2 CanvasToScreen(glm::vec2 p) const { return {p.x * scaleFactor, screenHeight - p.y * scaleFactor}; }
    glm::vec2 LocalToCanvas(glm::vec2 p) const { return origin + scale * p; }
};

class RectTransform : public Component {
    BL_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f}; // canvas units

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // Anchors spanning the whole parent, with `inset` canvas units kept free on every side.
    void Stretch(float inset = 0.0f);
    // Fixed-size rectangle pinned at one anchor point of the parent (pivot set to the same point).
    void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

    // The rectangle in own units around the pivot: x = -pivot.x * width.
    UiRect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Sets sizeDelta so the rectangle has this size under the current anchors.
    void SetSize(glm::vec2 size);

    UiRect canvasRect() const;
    UiRect screenRect() const;
    const Canvas* canvas() const;

    // Geometry of any object: its root canvas's rectangle, or a child laid out in its parent's.
    static RectGeometry GeometryOf(const Object& object);
    static RectGeometry ChildGeometry(const RectGeometry& parent, const Object& child);
    static RectGeometry CanvasGeometry(const Canvas& canvas);
};

} // namespace platform::ui
