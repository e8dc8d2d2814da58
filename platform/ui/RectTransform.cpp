/*
 * Computes UI rectangles on demand from anchors, pivot, size delta and the transform's local
 * position and scale. GeometryOf finds the root canvas, starts from its geometry and applies
 * ChildGeometry once per level down to the object. The size, canvas and screen queries go through
 * that walk and store no result, so a changed anchor or parent shows at the next query, and each
 * query costs time in proportion to depth.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFields.h"

#include <algorithm>
#include <vector>

namespace platform::ui {

BL_DEFINE_COMPONENT(RectTransform, platform::Component)

void RectTransform::Describe(Describer<RectTransform>& d) {
    d.Field("anchorMin", &RectTransform::anchorMin);
    d.Field("anchorMax", &RectTransform::anchorMax);
    d.Field("pivot", &RectTransform::pivot);
    d.Field("sizeDelta", &RectTransform::sizeDelta);
    d.Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
    d.Property<float>("width", &RectTransform::width, nullptr);
    d.Property<float>("height", &RectTransform::height, nullptr);
}

UiRect RectGeometry::CanvasRect() const {
    return UiRect::FromCorners(LocalToCanvas(local.min()), LocalToCanvas(local.max()));
}

UiRect RectGeometry::ScreenRect() const {
    if (!canvas) return CanvasRect();
    return UiRect::FromCorners(CanvasToScreen(LocalToCanvas(local.min())), CanvasToScreen(LocalToCanvas(local.max())));
}

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

// The negative sizeDelta shrinks the full span by the inset on both sides: in a parent 200 wide,
// an inset of 10 gives 200 - 20 = 180, and the centred pivot leaves 10 free at each end.
void RectTransform::Stretch(float inset) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    sizeDelta = glm::vec2(-2.0f * inset);
    SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

namespace {

// These defaults apply to objects without a RectTransform and fill the parent, unlike the
// component's own defaults, which give a centred 100 by 100 rectangle.
struct Layout {
    glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, sizeDelta{0.0f};
};

Layout LayoutOf(const Object& o) {
    Layout l;
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
        l.anchorMin = rt->anchorMin;
        l.anchorMax = rt->anchorMax;
        l.pivot = rt->pivot;
        l.sizeDelta = rt->sizeDelta;
    }
    return l;
}

// Keeps overwriting the result on the way up, so with nested canvases the outermost one wins.
const Canvas* RootCanvasOf(const Object& o) {
    const Canvas* found = nullptr;
    for (const Object* p = &o; p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) found = c;
    return found;
}

} // namespace

RectGeometry RectTransform::CanvasGeometry(const Canvas& canvas) {
    RectGeometry g;
    g.scaleFactor = canvas.scaleFactor();
    g.screenHeight = Canvas::screenSize().y;
    // A 1920x1080 screen at scale factor 2 is 960x540 canvas units, with the pivot at (480, 270)
    // and local corners from (-480, -270) to (480, 270).
    const glm::vec2 size = Canvas::screenSize() / g.scaleFactor;
    g.canvas = &canvas;
    g.origin = size * 0.5f;
    g.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return g;
}

RectGeometry RectTransform::ChildGeometry(const RectGeometry& parent, const Object& child) {
    const Layout l = LayoutOf(child);
    const glm::vec2 pmin = parent.local.min();
    const glm::vec2 psize = parent.local.size();
    const glm::vec2 a0 = pmin + l.anchorMin * psize;
    const glm::vec2 a1 = pmin + l.anchorMax * psize;
    glm::vec2 size = (a1 - a0) + l.sizeDelta;
    // For a parent spanning -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50. With sizeDelta
    // 20 the size is 120; with pivot 0.5 the reference point is 0, and a local position of 5 moves
    // the pivot to 5.
    const glm::vec2 anchorRef = a0 + (a1 - a0) * l.pivot;
    const glm::vec3 lp = child.transform().localPosition();
    const glm::vec3 ls = child.transform().localScale();
    const glm::vec2 pivotInParent = anchorRef + glm::vec2(lp.x, lp.y);

    // Copying the parent carries the canvas, scale factor and screen height down. The origin is
    // mapped with the parent's scale, while the child's own scale only affects its rectangle and
    // its descendants.
    RectGeometry g = parent;
    g.origin = parent.LocalToCanvas(pivotInParent);
    g.scale = parent.scale * glm::vec2(ls.x, ls.y);
    // A negative span (anchors crossed, or a large negative sizeDelta) has no area.
    size = glm::max(size, glm::vec2(0.0f));
    g.local = {-l.pivot.x * size.x, -l.pivot.y * size.y, size.x, size.y};
    return g;
}

RectGeometry RectTransform::GeometryOf(const Object& object) {
    const Canvas* root = RootCanvasOf(object);
    if (!root) {
        // Not under a canvas: the object's own rectangle at the origin, in its own units.
        RectGeometry g;
        const Layout l = LayoutOf(object);
        const glm::vec2 size = glm::max(l.sizeDelta, glm::vec2(0.0f));
        g.local = {-l.pivot.x * size.x, -l.pivot.y * size.y, size.x, size.y};
        return g;
    }
    // Walk down from the canvas along the parent chain.
    const Object* chain[32];
    std::vector<const Object*> deep; // only for unusually deep trees
    // The path is gathered from the object upwards but must be applied from the canvas downwards,
    // hence the two reversed loops. The 32 levels nearest the object use the fixed array; with n =
    // 34, deep[1] and deep[0] are applied first, then chain[31] down to chain[0].
    int n = 0;
    for (const Object* p = &object; p && p != &root->object(); p = p->parent()) {
        if (n < 32) chain[n] = p;
        else deep.push_back(p);
        ++n;
    }
    RectGeometry g = CanvasGeometry(*root);
    for (int i = n - 1; i >= 32; --i) g = ChildGeometry(g, *deep[static_cast<std::size_t>(i - 32)]);
    for (int i = std::min(n, 32) - 1; i >= 0; --i) g = ChildGeometry(g, *chain[i]);
    return g;
}

UiRect RectTransform::rect() const { return GeometryOf(object()).local; }

void RectTransform::SetSize(glm::vec2 size) {
    const glm::vec2 current = rect().size();
    // The size is the anchor span plus sizeDelta, so adding the difference keeps the anchors as
    // they are. With a span of 200 and sizeDelta -20 the width is 180; asking for 150 adds -30,
    // which gives -50.
    sizeDelta += size - current;
}

UiRect RectTransform::canvasRect() const { return GeometryOf(object()).CanvasRect(); }

UiRect RectTransform::screenRect() const { return GeometryOf(object()).ScreenRect(); }

const Canvas* RectTransform::canvas() const { return RootCanvasOf(object()); }

} // namespace platform::ui
