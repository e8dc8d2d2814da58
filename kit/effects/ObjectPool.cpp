/*
 * Hands out pre-made objects and takes them back, using an object's own active flag as the mark of
 * being out. AddPool must come first, since its return value is the number the other methods
 * expect. Spawn searches from a rotating position, so reuse goes round the pool.
 */
#include "kit/effects/ObjectPool.h"

#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"

#include <algorithm>

platform::Ref<ObjectPool> ObjectPool::instance;

BL_DEFINE_COMPONENT(ObjectPool, platform::Component)

void ObjectPool::Describe(platform::Describer<ObjectPool>& d) {
    d.Property("poolCount", &ObjectPool::PoolCount, {});
}

void ObjectPool::OnCreate() { instance = this; }

void ObjectPool::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

int ObjectPool::AddPool(const platform::Object& original, int count) {
    Pool pool;
    // A count of zero or less still makes one copy.
    count = std::clamp(count, 1, 4096);
    pool.objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        platform::Object& copy = platform::Instantiate(original, &object());
        copy.SetActive(false);
        pool.objects.emplace_back(&copy);
    }
    pools_.push_back(std::move(pool));
    return static_cast<int>(pools_.size());
}

platform::Object* ObjectPool::Spawn(int pool, glm::vec3 position, glm::quat rotation) {
    if (pool < 1 || pool > static_cast<int>(pools_.size())) return nullptr;
    Pool& p = pools_[static_cast<std::size_t>(pool - 1)];
    // An object can be destroyed while it is out, for example along with the parent it was
    // attached to. The list may shrink below next, hence the modulo at each use.
    std::erase_if(p.objects, [](const platform::Ref<platform::Object>& o) { return !o; });
    if (p.objects.empty()) return nullptr;
    // A free object first, else the one whose turn it is.
    platform::Object* chosen = nullptr;
    // With four objects and next at 2, if 2 is out and 3 is free, 3 is taken and next wraps to 0.
    for (std::size_t i = 0; i < p.objects.size() && !chosen; ++i) {
        platform::Object* o = p.objects[(p.next + i) % p.objects.size()].get();
        if (!o->activeSelf()) {
            chosen = o;
            p.next = (p.next + i + 1) % p.objects.size();
        }
    }
    if (!chosen) {
        chosen = p.objects[p.next % p.objects.size()].get();
        p.next = (p.next + 1) % p.objects.size();
        // Switching it off first makes the later switch-on a real change, so components such as
        // FadingDecal start afresh.
        chosen->SetActive(false);
    }
    // An object taken back early may still hang under something else.
    if (chosen->parent() != &object()) chosen->SetParent(&object(), false);
    chosen->transform().SetPosition(position);
    chosen->transform().SetRotation(rotation);
    chosen->SetActive(true);
    return chosen;
}

void ObjectPool::RecycleObj(int pool, platform::Object& obj) {
    if (pool < 1 || pool > static_cast<int>(pools_.size())) {
        platform::Log::Warning("ObjectPool: no pool " + std::to_string(pool) + " for '" + obj.name + "'");
        obj.SetActive(false);
        return;
    }
    Pool& p = pools_[static_cast<std::size_t>(pool - 1)];
    // An object from elsewhere joins the pool; the check keeps one from being listed twice.
    if (std::none_of(p.objects.begin(), p.objects.end(), [&](const auto& o) { return o.get() == &obj; }))
        p.objects.emplace_back(&obj);
    obj.SetActive(false);
    if (obj.parent() != &object()) obj.SetParent(&object(), false);
}

int ObjectPool::InUse(int pool) const {
    if (pool < 1 || pool > static_cast<int>(pools_.size())) return 0;
    int n = 0;
    for (const auto& o : pools_[static_cast<std::size_t>(pool - 1)].objects) n += o && o->activeSelf();
    return n;
}
