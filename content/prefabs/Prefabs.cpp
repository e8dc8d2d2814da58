#include "content/prefabs/Prefabs.h"

#include "kit/HealthComponent.h"
#include "platform/physics/CapsuleCollider.h"

#include <memory>

namespace prefabs {

const platform::Object& EnemySoldier() {
    static const std::unique_ptr<platform::Object> soldier = [] {
        auto o = platform::Object::CreateDetached("EnemySoldier");
        o->tag = "NPC";
        auto& body = o->AddComponent<platform::CapsuleCollider>();
        body.radius = 0.4f;
        body.height = 1.8f;
        body.center = {0.0f, 0.9f, 0.0f};
        o->AddComponent<HealthComponent>().hitPoints = 100.0f;
        return o;
    }();
    return *soldier;
}

const platform::Object* ByName(const std::string& name) {
    if (name == "EnemySoldier") return &EnemySoldier();
    return nullptr;
}

}  // namespace prefabs
