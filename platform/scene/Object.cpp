/*
 * Keeps the object tree, in which a parent owns its children through unique_ptr while the links
 * back to parent and scene are raw pointers. Whether an object is live is derived: its parent is
 * live (or, for a root, its scene is loaded), its own flag is set and it is not being destroyed.
 * SetActive and SetParent change flags or links first, then call RefreshActivation, which carries
 * the result down the tree and runs the component steps through EngineInternal. A detached root
 * has no scene, so nothing below it becomes live.
 */
#include "platform/scene/Object.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/internal/EngineInternal.h"

#include <algorithm>

namespace platform {

Object::Object(std::string objectName) : name(std::move(objectName)) {}

Object::~Object() {
    // Children and components go first so their handles die while the parent is still whole.
    children_.clear();
    components_.clear();
}

std::unique_ptr<Object> Object::CreateDetached(std::string objectName) {
    return std::unique_ptr<Object>(new Object(std::move(objectName)));
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// Walks one name per round: "a/b" matches "a" among the children, strips two characters, then
// matches "b" below it. An empty path returns this object. The first child with a matching name is
// taken for good; a later sibling of the same name is not tried if the rest of the path fails.
Object* Object::FindChild(std::string_view p) const {
    const Object* current = this;
    while (!p.empty()) {
        const std::size_t slash = p.find('/');
        const std::string_view part = p.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        p.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(current);
}

// An object with neither parent nor scene is searched for in its own children_, where it cannot
// be, so it reports 0.
int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so index is the final position. In [A, B, C], moving A to 1
    // leaves [B, C] and gives [B, A, C]; an index of 99 becomes 2 and puts A last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

Object& Object::CreateChild(std::string childName) {
    // Inside a scene, the scene does the linking and activation. The rest handles a detached
    // parent, whose child also stays without a scene.
    if (scene_) return scene_->CreateObject(std::move(childName), this);
    auto child = std::unique_ptr<Object>(new Object(std::move(childName)));
    child->parent_ = this;
    child->transform_.ParentChanged();
    Object& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

void Object::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at newParent itself, so making an object its own parent is refused too; a cycle would
    // make the parent walks endless.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    // The world pose depends on the current parent chain, so it is read before parent_ changes.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<Object> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        // An object with a parent_ is in that parent's children_, so the search result is used
        // directly. Holding the pointer in self keeps the object alive between the two lists.
        self = std::move(*it);
        list.erase(it);
    } else if (scene_) {
        self = scene_->ReleaseRoot(*this);
    }
    if (!self) {
        Log::Error("SetParent: '" + name + "' is not owned by a scene or a parent");
        return;
    }
    parent_ = newParent;
    transform_.ParentChanged();
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        SetSceneRecursive(newParent->scene_);
    } else if (scene_) {
        scene_->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // Divides out the new parent's scale per axis: world scale 6 under a parent of scale 2
        // becomes local 3. An axis where the parent is 0 takes the world value to avoid dividing
        // by zero.
        const glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.SetLocalScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    // Activation comes last, so steps see the final parent, scene and pose.
    const bool parentLive = newParent ? newParent->activeInHierarchy_ : (scene_ && scene_->loaded_);
    RefreshActivation(parentLive);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentLive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->loaded_);
    RefreshActivation(parentLive);
}

void Object::RefreshActivation(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroying_;
    // Unchanged here means unchanged below, so the subtree is skipped. An object switched off by
    // its own flag, for example, stays off when its parent turns on.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Steps may switch this object again; stop walking as soon as the state we act on has changed.
    if (now) {
        // Components run before children, and by index with the size read again each round,
        // because a step may add to these vectors.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
            EngineInternal::Activate(*components_[i]);
        for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
            children_[i]->RefreshActivation(true);
    } else {
        for (std::size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i)
            EngineInternal::Deactivate(*components_[i], true);
        for (std::size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i)
            children_[i]->RefreshActivation(false);
    }
}

void Object::ComponentsChanged() {
    // One counter serves every object, so two objects do not share a nonzero version: a change
    // here may give 1 and the next, on another object, 2.
    static std::uint64_t stamp = 0;
    componentsVersion_ = ++stamp;
}

Component& Object::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner, list entry and version are set before the component's steps run, so those steps can
    // already look up their object and its components. Without a scene the component is only
    // stored.
    c.owner_ = this;
    components_.push_back(std::move(component));
    ComponentsChanged();
    if (scene_) {
        EngineInternal::Register(c);
        if (activeInHierarchy_) EngineInternal::Activate(c);
    }
    return c;
}

Component* Object::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroying_ && c->type().IsA(type)) return c.get();
    return nullptr;
}

} // namespace platform
