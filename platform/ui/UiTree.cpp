/*
 * Flattens the live canvases into one back-to-front walk and derives both drawing and hit testing
 * from it. ForEachNode sorts the root canvases, and Walk descends from them, working out a child's
 * geometry from its parent's. BuildDrawList appends its items to the caller's list without
 * clearing it. HitTest finds the object first and only then climbs to the widget that receives the
 * press. No result is kept between calls.
 */
#include "platform/ui/UiTree.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <unordered_map>

namespace platform::ui {

namespace {

void Walk(Object& o, const RectGeometry& g, const std::function<void(Object&, const RectGeometry&)>& visit) {
    visit(o, g);
    for (int i = 0; i < o.childCount(); ++i) {
        Object* c = o.GetChild(i);
        // Skipping a child skips its whole subtree.
        if (!c || !c->activeInHierarchy() || c->isDestroying()) continue;
        Walk(*c, RectTransform::ChildGeometry(g, *c), visit);
    }
}

template <class T, class F>
void ForEach(const Object& o, F&& f) {
    for (const auto& c : o.components())
        if (!c->isDestroying())
            if (T* t = dynamic_cast<T*>(c.get())) f(*t);
}

// Takes the first enabled widget on the nearest object that has one, interactable or not, so a
// widget that is not interactable keeps the press from one further up. The root canvas's own
// object is still searched before the climb ends.
Selectable* ReceiverOf(Object& o) {
    for (Object* p = &o; p; p = p->parent()) {
        Selectable* found = nullptr;
        ForEach<Selectable>(*p, [&](Selectable& s) {
            if (!found && s.enabled()) found = &s;
        });
        if (found) return found;
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return nullptr;
}

} // namespace

void UiTree::ForEachNode(const std::function<void(Object&, const RectGeometry&)>& visit) {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::live())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // A lower sortingOrder comes first and so lies underneath.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->firstEnabled() < b->firstEnabled();
    });
    for (Canvas* c : roots) Walk(c->object(), RectTransform::CanvasGeometry(*c), visit);
}

void UiTree::BuildDrawList(std::vector<UiDrawItem>& out) {
    // Which widget tints each graphic; widgets come before the graphics they target (same object
    // or below), as parents are visited first.
    std::unordered_map<const Graphic*, const Selectable*> owners;
    ForEachNode([&](Object& o, const RectGeometry& g) {
        // Widgets are recorded before this object's graphics are looked up, so the order of
        // components on the object does not matter.
        ForEach<Selectable>(o, [&](Selectable& s) {
            if (!s.enabled()) return;
            if (const Graphic* gr = s.graphic()) owners[gr] = &s;
        });
        ForEach<Graphic>(o, [&](Graphic& gr) {
            if (!gr.enabled()) return;
            UiDrawItem item;
            item.graphic = &gr;
            item.image = dynamic_cast<const Image*>(&gr);
            item.text = item.image ? nullptr : dynamic_cast<const Text*>(&gr);
            if (!item.image && !item.text) return;
            item.object = &o;
            item.canvas = g.canvas;
            item.geometry = g;
            item.screenRect = g.ScreenRect();
            // A canvas factor of 1.5 and an accumulated local x scale of 2 give 3.
            item.scaleFactor = g.scaleFactor * g.scale.x;
            item.color = gr.color;
            auto it = owners.find(&gr);
            const Selectable* owner = it == owners.end() ? nullptr : it->second;
            if (owner) item.color *= owner->tint();
            if (item.image) item.sprite = owner && owner->stateSprite() ? owner->stateSprite() : &item.image->sprite;
            out.push_back(item);
        });
    });
}

UiHit UiTree::HitTest(glm::vec2 screen) {
    UiHit hit;
    ForEachNode([&](Object& o, const RectGeometry& g) {
        bool catches = false;
        for (const auto& c : o.components()) {
            if (c->isDestroying() || !c->enabled()) continue;
            // A graphic with raycastTarget off adds nothing but does not veto: an enabled button
            // on the same object still catches.
            if (auto* gr = dynamic_cast<const Graphic*>(c.get())) catches = catches || gr->raycastTarget;
            else if (dynamic_cast<const Selectable*>(c.get())) catches = true;
        }
        if (!catches) return;
        const UiRect r = g.ScreenRect();
        if (r.IsDegenerate() || !r.Contains(screen)) return;
        // Later visits lie on top, so overwriting the hit leaves the topmost object.
        hit.object = &o;
        hit.screenRect = r;
    });
    if (hit.object) hit.receiver = ReceiverOf(*hit.object);
    return hit;
}

} // namespace platform::ui
