#pragma once
// A loaded scene: its root objects in order. Scenes are built by code (a builder function in the
// build list); lifecycle steps of a scene's objects run only once the scene is loaded.
#include "platform/scene/Object.h"
#include "platform/scene/SceneEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    // A new root object (or child of `parent`), active; its steps run at once if the scene is loaded.
    Object& CreateObject(std::string objectName, Object* parent = nullptr);

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // The scene's typed event channels (see SceneEvents); cleared when the scene unloads.
    SceneEventChannels& events() { return events_; }

    // "a/b/c" from a root, inactive objects included.
    Object* FindPath(std::string_view path) const;

    template <class F>
    void ForEachObject(F&& f) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->ForEachInHierarchy(f);
    }

private:
    friend class Object;
    friend class Engine;
    friend class ObjectCloner;
    friend void DontDestroyOnLoad(Object& object);

    void AdoptRoot(std::unique_ptr<Object> object, int index = -1);
    std::unique_ptr<Object> ReleaseRoot(Object& object);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
    SceneEventChannels events_;
};

// --- lookups over the active scene and the objects kept across loads ---

// Like a path or a name: "a/b/c" resolves from the roots; a plain name finds the first active object
// with that name, depth first. Active objects only.
Object* Find(std::string_view nameOrPath);
Object* FindWithTag(std::string_view tag);
std::vector<Object*> FindObjectsWithTag(std::string_view tag);
// Visits every object of the active scene, then of the kept objects.
void ForEachObject(const std::function<void(Object&)>& f);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObject([&](Object& o) {
        if (found || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.GetComponent<T>();
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject([&](Object& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}
// The first component (active objects; optionally inactive) whose type or a base is `typeName`.
Component* FindComponentByTypeName(std::string_view typeName, bool includeInactive = false);

// A root object (or a child of `parent`) in the active scene.
Object& CreateObject(std::string name, Object* parent = nullptr);

// Deep copy of a template's hierarchy and components with their field values; references into the
// template's own hierarchy point into the copy. Named template name + "(Clone)". If the copy is
// active its creation and enable steps run at once; its first-run step before its first frame step.
Object& Instantiate(const Object& original, Object* parent = nullptr);
Object& Instantiate(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);

// Takes effect at the end of the frame; the object's routines stop at once.
void Destroy(Object& object);
void Destroy(Component& component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(Object& object);

} // namespace platform
