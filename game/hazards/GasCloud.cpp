/*
 * Makes a fixed set of translucent spheres once and then moves them in an endless loop. A puff's
 * place and size follow from the shared clock and its index alone, so no puff keeps state of its
 * own. OnUpdate advances the clock and has Place recompute each puff.
 */
#include "game/hazards/GasCloud.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <cmath>

BL_DEFINE_COMPONENT(GasCloud, platform::Component)

void GasCloud::Describe(platform::Describer<GasCloud>& d) {
    d.Field("puffs", &GasCloud::puffs);
    d.Field("height", &GasCloud::height);
    d.Field("spread", &GasCloud::spread);
    d.Field("riseSeconds", &GasCloud::riseSeconds);
}

void GasCloud::OnCreate() {
    // One material serves all puffs, so a change to it shows on the whole cloud.
    auto material = std::make_shared<platform::Material>();
    material->SetShader("Transparent/Diffuse");
    material->color = platform::Color(0.62f, 0.85f, 0.35f, 0.32f);
    material->emission = platform::Color(0.08f, 0.14f, 0.03f);
    for (int i = 0; i < puffs; ++i) {
        platform::Object& puff = object().CreateChild("Puff" + std::to_string(i));
        puff.AddComponent<platform::MeshFilter>().mesh = platform::Primitives::Sphere(0.5f, 12, 8);
        auto& r = puff.AddComponent<platform::MeshRenderer>();
        r.sharedMaterial = material;
        r.castShadows = false;
        cloud.push_back(&puff);
        Place(static_cast<std::size_t>(i));
    }
}

void GasCloud::OnUpdate() {
    clock += platform::Time::deltaTime();
    for (std::size_t i = 0; i < cloud.size(); ++i) Place(i);
}

void GasCloud::Place(std::size_t i) {
    platform::Object* puff = cloud[i].get();
    // A puff destroyed elsewhere is skipped, but its slot stays and the spacing of the others
    // holds.
    if (!puff) return;
    // With 14 puffs and 3.5 s, puff 7 is half a cycle ahead: life 0.5 at clock 0, wrapping to 0 at
    // 1.75 s.
    const float n = static_cast<float>(cloud.size());
    // Each puff is a fixed share of a cycle ahead of the one before; its own drift direction.
    const float life = std::fmod(clock / riseSeconds + static_cast<float>(i) / n, 1.0f);
    // Depends on the index only, so a puff drifts the same way in each cycle.
    const float angle = static_cast<float>(i) * 2.39996f;
    // Most of the drift comes early: a quarter of the way through its life a puff has gone half of
    // `spread`.
    const float drift = spread * std::sqrt(life);
    puff->transform().SetLocalPosition({std::cos(angle) * drift, 0.2f + height * life, std::sin(angle) * drift});
    puff->transform().SetLocalScale(glm::vec3(0.5f + 1.6f * life));
}
