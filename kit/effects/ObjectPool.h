#pragma once
// Pools of switched-off copies of objects (decals, particles, tracers, pooled level objects), made
// when a pool is added so that taking one out during play creates nothing. Pools are numbered from
// 1 (0 means "not pooled" to a pooled object that remembers its pool). A pool that runs dry hands
// out its oldest object again.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

class ObjectPool : public platform::Component {
    BL_COMPONENT(ObjectPool)
public:
    static platform::Ref<ObjectPool> instance;

    void OnCreate() override;
    void OnDestroy() override;

    // Makes `count` copies of `original` under this object, switched off; returns the pool number.
    int AddPool(const platform::Object& original, int count);
    // Takes an object of pool `pool` out, placed and switched on; null for an unknown pool.
    platform::Object* Spawn(int pool, glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Hands an object back: it goes under the pool's object, switched off.
    void RecycleObj(int pool, platform::Object& obj);
    int PoolCount() const { return static_cast<int>(pools_.size()); }
    // Objects of pool `pool` currently out.
    int InUse(int pool) const;

private:
    struct Pool {
        std::vector<platform::Ref<platform::Object>> objects;
        std::size_t next = 0;
    };
    std::vector<Pool> pools_;
};
