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

platform::ui::Sprite WeaponPicture(const std::string& name) {
    constexpr int w = 96, h = 40;
    auto pixels = std::make_shared<platform::ui::SpritePixels>();
    pixels->width = w;
    pixels->height = h;
    pixels->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* p = &pixels->rgba[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = p[1] = p[2] = 235;
                p[3] = 255;
            }
    };
    if (name == "grenade") {
        fill(38, 10, 58, 36);  // body
        fill(44, 4, 52, 10);   // lever
    } else {
        fill(4, 12, 80, 20);   // barrel and body
        fill(80, 10, 92, 24);  // stock
        fill(40, 20, 48, 34);  // magazine
        fill(56, 20, 62, 30);  // grip
    }
    return platform::ui::Sprite::FromPixels(name, pixels);
}

const platform::Object* ByName(const std::string& name) {
    if (name == "EnemySoldier") return &EnemySoldier();
    return nullptr;
}

}  // namespace prefabs
