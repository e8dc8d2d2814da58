#include "platform/ui/UiTree.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform::ui {

namespace {

void Walk(Object& o, const RectGeometry& g, const std::function<void(Object&, const RectGeometry&)>& visit) {
    visit(o, g);
    for (int i = 0; i < o.childCount(); ++i) {
        Object* c = o.GetChild(i);
        if (!c || !c->activeInHierarchy() || c->isDestroying()) continue;
        Walk(*c, RectTransform::ChildGeometry(g, *c), visit);
    }
}

Selectable* ReceiverOf(Object& o) {
    for (Object* p = &o; p; p = p->parent()) {
        for (Selectable* s : p->GetComponents<Selectable>())
            if (s->enabled()) return s;
        if (p->GetComponent<Canvas>() && p->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return nullptr;
}

} // namespace

void UiTree::ForEachNode(const std::function<void(Object&, const RectGeometry&)>& visit) {
    std::vector<Canvas*> roots;
    ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy() || o.isDestroying()) return;
        Canvas* c = o.GetComponent<Canvas>();
        if (c && c->enabled() && c->isRootCanvas()) roots.push_back(c);
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) Walk(c->object(), RectTransform::CanvasGeometry(*c), visit);
}

void UiTree::BuildDrawList(std::vector<UiDrawItem>& out) {
    ForEachNode([&](Object& o, const RectGeometry& g) {
        for (Graphic* gr : o.GetComponents<Graphic>()) {
            if (!gr->enabled()) continue;
            UiDrawItem item;
            item.graphic = gr;
            item.image = dynamic_cast<const Image*>(gr);
            item.text = dynamic_cast<const Text*>(gr);
            if (!item.image && !item.text) continue;
            item.object = &o;
            item.canvas = g.canvas;
            item.geometry = g;
            item.screenRect = g.ScreenRect();
            item.scaleFactor = (g.canvas ? g.canvas->scaleFactor() : 1.0f) * g.scale.x;
            item.color = gr->color;
            const Selectable* owner = nullptr;
            for (Selectable* s : o.GetComponents<Selectable>())
                if (s->enabled() && s->graphic() == gr) owner = s;
            if (!owner) {
                // A widget elsewhere may name this graphic as its target (a slider's handle).
                for (Object* p = o.parent(); p && !owner; p = p->parent())
                    for (Selectable* s : p->GetComponents<Selectable>())
                        if (s->enabled() && s->targetGraphic.get() == gr) owner = s;
            }
            if (owner) item.color *= owner->tint();
            if (item.image) {
                item.sprite = owner && owner->stateSprite() ? owner->stateSprite() : &item.image->sprite;
            } else if (item.text->text.empty()) {
                continue;
            }
            out.push_back(item);
        }
    });
}

UiHit UiTree::HitTest(glm::vec2 screen) {
    UiHit hit;
    ForEachNode([&](Object& o, const RectGeometry& g) {
        bool catches = false;
        for (Graphic* gr : o.GetComponents<Graphic>())
            if (gr->enabled() && gr->raycastTarget) catches = true;
        if (!catches)
            for (Selectable* s : o.GetComponents<Selectable>())
                if (s->enabled()) catches = true;
        if (!catches) return;
        const UiRect r = g.ScreenRect();
        if (r.IsDegenerate() || !r.Contains(screen)) return;
        hit.object = &o;
        hit.screenRect = r;
    });
    if (hit.object) hit.receiver = ReceiverOf(*hit.object);
    return hit;
}

} // namespace platform::ui
