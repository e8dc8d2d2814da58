#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and components.
// Objects belong to a scene (or are detached templates that never run). The engine owns them:
// create them with Scene::CreateObject / CreateObject, copy them with Instantiate, remove them
// with Destroy, and hold Ref<Object> rather than pointers across frames.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;

class Object final : public Tracked {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0..31

    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A template object outside every scene: its components never run until it is instantiated.
    static std::unique_ptr<Object> CreateDetached(std::string name);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs enable/disable (and first-time creation) steps below this object as they change.
    void SetActive(bool active);

    bool CompareTag(std::string_view t) const { return tag == t; }
    Scene* scene() const { return scene_; }
    bool isDestroying() const { return destroying_; }
    // Path from the scene root, "a/b/c".
    std::string path() const;

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    // "a/b/c" below this object, inactive included; nullptr when absent.
    Object* FindChild(std::string_view path) const;
    // nullptr moves the object to its scene's roots. Keeps the world pose when asked.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // Creates a child object (runs lifecycle if the parent is live).
    Object& CreateChild(std::string childName);

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added to or removed from this object, and differs between
    // objects, so a component can cache what it looked up on its object.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    // Visits this object and every descendant, depth first, in child order.
    template <class F>
    void ForEachInHierarchy(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInHierarchy(f);
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class ObjectCloner;

    explicit Object(std::string objectName);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    // Recomputes activeInHierarchy below here and runs the steps of what changed.
    void RefreshActivation(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    void ComponentsChanged();

    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsVersion_ = 0;
};

} // namespace platform

namespace platform {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
} // namespace platform
