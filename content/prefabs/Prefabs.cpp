#include "content/prefabs/Prefabs.h"

#include "kit/HealthComponent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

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
        // The look: a capsule of the body's size, standing on the ground.
        platform::Object& look = o->CreateChild("Body");
        look.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
        look.transform().SetLocalScale({0.8f, 0.9f, 0.8f});
        look.AddComponent<platform::MeshFilter>().SetMeshName("Capsule");
        auto material = std::make_shared<platform::Material>();
        material->color = platform::Color(0.55f, 0.2f, 0.15f);
        look.AddComponent<platform::MeshRenderer>().sharedMaterial = material;
        return o;
    }();
    return *soldier;
}

const platform::Object* ByName(const std::string& name) {
    if (name == "EnemySoldier") return &EnemySoldier();
    return nullptr;
}

}  // namespace prefabs
