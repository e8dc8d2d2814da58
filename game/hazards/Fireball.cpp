/*
 * Builds a two-sphere explosion and animates it until its lifetime is over. Spawn makes a root
 * with a core and a smoke shell as children and puts the component on the root. OnUpdate then
 * scales the root, which carries both shells, and fades each shell separately.
 */
#include "game/hazards/Fireball.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <algorithm>

BL_DEFINE_COMPONENT(Fireball, platform::Component)

void Fireball::Describe(platform::Describer<Fireball>& d) {
    d.Field("lifetime", &Fireball::lifetime);
    d.Field("maxRadius", &Fireball::maxRadius);
}

Fireball& Fireball::Spawn(glm::vec3 position) {
    platform::Scene& scene = platform::Engine::Get().activeScene();
    platform::Object& root = scene.CreateObject("Explosion");
    root.transform().SetPosition(position);
    // Core and a darker smoke shell, both unlit and blended so they glow in any light.
    auto shell = [&](const char* name, platform::Color colour, float scale) {
        platform::Object& o = platform::CreatePrimitive(scene, platform::PrimitiveType::Sphere, name, colour, &root);
        o.transform().SetLocalScale(glm::vec3(scale));
        auto& r = *o.GetComponent<platform::MeshRenderer>();
        r.material().SetShader("Unlit/Transparent");
        r.castShadows = false;
    };
    shell("Core", platform::Color(1.0f, 0.78f, 0.25f, 0.95f), 0.6f);
    shell("Smoke", platform::Color(0.25f, 0.22f, 0.2f, 0.55f), 1.0f);
    // Matches the size OnUpdate starts from at age zero, so the first update causes no jump.
    root.transform().SetLocalScale(glm::vec3(0.2f));
    return root.AddComponent<Fireball>();
}

void Fireball::OnUpdate() {
    age_ += platform::Time::deltaTime();
    // The lower bound keeps a zero lifetime from dividing by zero.
    const float t = std::clamp(age_ / std::max(lifetime, 0.01f), 0.0f, 1.0f);
    // The square root makes the swell fast at first: with maxRadius 1.6 the scale is 1.7 at a
    // quarter of the lifetime and 3.2 at the end.
    transform().SetLocalScale(glm::vec3(0.2f + (maxRadius * 2.0f - 0.2f) * std::sqrt(t)));
    for (platform::MeshRenderer* r : object().GetComponentsInChildren<platform::MeshRenderer>()) {
        glm::vec4 c = r->color();
        // The starting alphas repeat those in Spawn and are chosen by the child's name, so change
        // both places together.
        c.a = (1.0f - t) * (r->object().name == "Core" ? 0.95f : 0.55f);
        r->SetColor(c);
    }
    if (age_ >= lifetime && !object().isDestroying()) platform::Destroy(object());
}
