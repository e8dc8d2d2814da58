/*
 * Owns root objects, finds objects by name, path, tag or component type, and makes running copies
 * of object trees. Lookups go through the engine's active scene first and then its kept scene,
 * which holds what DontDestroyOnLoad moved there. Copying has three ordered stages: clone the tree
 * while it is still outside any scene, redirect references that point inside the source tree, then
 * link, register and activate the result. Objects change owner by moving a unique_ptr between root
 * lists and child lists.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/internal/EngineInternal.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

Object& Scene::CreateObject(std::string objectName, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(std::move(objectName)));
    Object& o = *owned;
    o.scene_ = this;
    if (parent) {
        o.parent_ = parent;
        o.transform_.ParentChanged();
        // The parent's scene wins over this one, so a child of a detached parent has a null scene
        // and stays inactive.
        o.scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
        // Runs once the object is in its owner's list, so component steps and lookups find it in
        // place.
        o.RefreshActivation(parent->activeInHierarchy_);
    } else {
        roots_.push_back(std::move(owned));
        o.RefreshActivation(loaded_);
    }
    return o;
}

// Takes ownership and fixes the links but does not touch activation; SetParent and Place refresh
// it afterwards. With three roots, index 1 inserts before the second, while -1 or 3 appends.
void Scene::AdoptRoot(std::unique_ptr<Object> object, int index) {
    object->SetSceneRecursive(this);
    object->parent_ = nullptr;
    object->transform_.ParentChanged();
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(std::move(object));
    else roots_.insert(roots_.begin() + index, std::move(object));
}

// Returns null when the object is not a root here. The object's scene_ is left as it was, and
// SetParent still reads it after this call to put the object back among the roots.
std::unique_ptr<Object> Scene::ReleaseRoot(Object& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// Tries each root with the first name in turn, so with two roots called "a", "a/b" is found even
// if only the second has a "b". Inactive objects count as matches.
Object* Scene::FindPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

// --- lookups ---

void ForEachObject(const std::function<void(Object&)>& f) {
    Engine& e = Engine::Get();
    e.activeScene().ForEachObject(f);
    e.keptScene().ForEachObject(f);
}

Object* Find(std::string_view nameOrPath) {
    Engine& e = Engine::Get();
    if (nameOrPath.find('/') != std::string_view::npos) {
        // FindPath gives one match per scene. If it is inactive, the search moves on to the next
        // scene.
        for (Scene* s : {&e.activeScene(), &e.keptScene()})
            if (Object* o = s->FindPath(nameOrPath); o && o->activeInHierarchy()) return o;
        return nullptr;
    }
    Object* found = nullptr;
    ForEachObject([&](Object& o) {
        // The visit has no early exit, so the found check is what keeps the first match rather
        // than the last.
        if (!found && o.activeInHierarchy() && o.name == nameOrPath) found = &o;
    });
    return found;
}

Object* FindWithTag(std::string_view tag) {
    Object* found = nullptr;
    ForEachObject([&](Object& o) {
        if (!found && o.activeInHierarchy() && o.tag == tag) found = &o;
    });
    return found;
}

std::vector<Object*> FindObjectsWithTag(std::string_view tag) {
    std::vector<Object*> out;
    ForEachObject([&](Object& o) {
        if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
    });
    return out;
}

Component* FindComponentByTypeName(std::string_view typeName, bool includeInactive) {
    Component* found = nullptr;
    ForEachObject([&](Object& o) {
        if (found || (!includeInactive && !o.activeInHierarchy())) return;
        for (const auto& c : o.components())
            if (c->type().IsA(typeName)) {
                found = c.get();
                return;
            }
    });
    return found;
}

Object& CreateObject(std::string name, Object* parent) {
    if (parent && parent->scene()) return parent->scene()->CreateObject(std::move(name), parent);
    // Also reached with a detached parent; Scene::CreateObject then takes the parent's null scene,
    // so the child stays detached instead of joining the active scene.
    return Engine::Get().activeScene().CreateObject(std::move(name), parent);
}

// --- copies of templates ---

namespace {

// Records which copy belongs to which source during one Instantiate call. It owns nothing; the
// pointers rely on both trees staying alive until the references are remapped.
struct CloneMap {
    std::unordered_map<std::uint64_t, Object*> objects;
    std::unordered_map<std::uint64_t, Component*> components;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Packs both halves of a handle so different handles give different keys: index 3, generation
    // 2 becomes 0x0000000300000002.
    static std::uint64_t Key(Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }
};

// Swaps references to copied objects or components for their copies, going into lists and records
// at any depth. References that point outside the copied tree, and null ones, are not in the map
// and come back as they were. changed is only ever set, never cleared, so one hit anywhere inside
// a nested value marks the whole value.
Value Remap(const Value& v, const CloneMap& map, bool& changed) {
    if (auto o = std::get_if<Ref<Object>>(&v.data)) {
        auto it = map.objects.find(CloneMap::Key(o->handle()));
        if (it != map.objects.end()) {
            changed = true;
            return Value(Ref<Object>(it->second));
        }
    } else if (auto c = std::get_if<Ref<Component>>(&v.data)) {
        auto it = map.components.find(CloneMap::Key(c->handle()));
        if (it != map.components.end()) {
            changed = true;
            return Value(Ref<Component>(it->second));
        }
    } else if (auto l = std::get_if<ValueList>(&v.data)) {
        ValueList out;
        out.reserve(l->size());
        for (const Value& e : *l) out.push_back(Remap(e, map, changed));
        return Value(std::move(out));
    } else if (auto r = std::get_if<ValueRecord>(&v.data)) {
        ValueRecord out{r->names, {}};
        out.values.reserve(r->values.size());
        for (const Value& e : r->values) out.values.push_back(Remap(e, map, changed));
        return Value(std::move(out));
    }
    return v;
}

} // namespace

class ObjectCloner {
public:
    // Builds the copy depth first with no scene and pushes components straight into the list
    // rather than through AttachComponent, so nothing is registered or run yet. A component type
    // without a clone function is logged and left out, and the rest is still copied.
    static std::unique_ptr<Object> Copy(const Object& src, CloneMap& map) {
        auto copy = std::unique_ptr<Object>(new Object(src.name));
        copy->tag = src.tag;
        copy->layer = src.layer;
        copy->activeSelf_ = src.activeSelf_;
        copy->transform().SetLocalPosition(src.transform_.localPosition());
        copy->transform().SetLocalRotation(src.transform_.localRotation());
        copy->transform().SetLocalScale(src.transform_.localScale());
        map.objects[CloneMap::Key(src.handle())] = copy.get();
        for (const auto& c : src.components_) {
            if (!c->type().clone) {
                Log::Error("Instantiate: component " + c->type().name + " of '" + src.name + "' cannot be copied");
                continue;
            }
            std::unique_ptr<Component> cc = c->type().clone(*c);
            cc->owner_ = copy.get();
            map.components[CloneMap::Key(c->handle())] = cc.get();
            map.pairs.emplace_back(c.get(), cc.get());
            copy->components_.push_back(std::move(cc));
        }
        copy->ComponentsChanged();
        for (const auto& child : src.children_) {
            std::unique_ptr<Object> cc = Copy(*child, map);
            cc->parent_ = copy.get();
            cc->transform_.ParentChanged();
            copy->children_.push_back(std::move(cc));
        }
        return copy;
    }

    // Runs after the whole tree is copied, because a field may refer to an object that comes later
    // in the tree and has no map entry until then.
    static void RemapReferences(const CloneMap& map) {
        for (const auto& [src, copy] : map.pairs) {
            // Each TypeInfo lists its own fields, so the base chain is walked to reach inherited
            // ones.
            for (const TypeInfo* t = &copy->type(); t; t = t->base)
                for (const FieldInfo& f : t->fields) {
                    if (f.kind != FieldKind::ObjectRef && f.kind != FieldKind::ComponentRef &&
                        f.kind != FieldKind::List && f.kind != FieldKind::Record)
                        continue;
                    bool changed = false;
                    Value v = Remap(f.get(*copy), map, changed);
                    // Setters run only for fields that really changed.
                    if (changed) f.set(*copy, v);
                }
        }
    }

    static Object& Place(std::unique_ptr<Object> copy, Object* parent) {
        Object& o = *copy;
        Engine& engine = Engine::Get();
        Scene& scene = parent && parent->scene_ ? *parent->scene_ : engine.activeScene();
        if (parent) {
            copy->parent_ = parent;
            copy->transform_.ParentChanged();
            parent->children_.push_back(std::move(copy));
            o.SetSceneRecursive(&scene);
        } else {
            scene.AdoptRoot(std::move(copy));
        }
        // Registers the whole tree before activating any of it, so the first component's steps run
        // with every copied component already registered.
        o.ForEachInHierarchy([&](Object& each) {
            for (const auto& c : each.components_) EngineInternal::Register(*c);
        });
        o.RefreshActivation(parent ? parent->activeInHierarchy_ : scene.loaded_);
        return o;
    }
};

Object& Instantiate(const Object& original, Object* parent) {
    CloneMap map;
    std::unique_ptr<Object> copy = ObjectCloner::Copy(original, map);
    ObjectCloner::RemapReferences(map);
    // Only the top object gets the suffix; copied children keep their names. It is set before
    // Place, so steps see the final name.
    copy->name = original.name + "(Clone)";
    return ObjectCloner::Place(std::move(copy), parent);
}

Object& Instantiate(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent) {
    CloneMap map;
    std::unique_ptr<Object> copy = ObjectCloner::Copy(original, map);
    ObjectCloner::RemapReferences(map);
    copy->name = original.name + "(Clone)";
    // The pose is world space; set it before the copy's steps run so they see where it stands.
    if (parent) {
        // The copy has no parent yet, so the world pose is turned into the future parent's space
        // by hand. Under an unrotated, unscaled parent at x = 10, world x = 12 becomes local x =
        // 2.
        copy->transform().SetLocalPosition(parent->transform().InverseTransformPoint(position));
        copy->transform().SetLocalRotation(glm::inverse(parent->transform().rotation()) * rotation);
    } else {
        copy->transform().SetLocalPosition(position);
        copy->transform().SetLocalRotation(rotation);
    }
    return ObjectCloner::Place(std::move(copy), parent);
}

void Destroy(Object& object) { EngineInternal::QueueDestroy(object); }
void Destroy(Component& component) { EngineInternal::QueueDestroy(component); }

void DontDestroyOnLoad(Object& object) {
    Engine& engine = Engine::Get();
    if (object.parent()) {
        Log::Warning("DontDestroyOnLoad: '" + object.name + "' is not a root object; keeping its root");
    }
    Object* root = &object;
    while (root->parent()) root = root->parent();
    Scene* from = root->scene();
    // Detached trees and roots already kept are left alone, so repeated calls do nothing more.
    // Moving the root takes its whole subtree along and does not refresh activation.
    if (!from || from == &engine.keptScene()) return;
    std::unique_ptr<Object> owned = from->ReleaseRoot(*root);
    if (owned) engine.keptScene().AdoptRoot(std::move(owned));
}

} // namespace platform
