#include "content/mission/MapBuilder.h"

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"

using missionbuild::Ground;

namespace {

// The skies the scene can switch to (ObjectiveHandler.skyboxOn): day, dusk, night.
std::vector<std::shared_ptr<platform::Skybox>> Skies() {
    auto sky = [](const char* name, platform::Color top, platform::Color horizon, platform::Color sun) {
        auto s = std::make_shared<platform::Skybox>();
        s->name = name;
        s->top = top;
        s->horizon = horizon;
        s->sunColor = sun;
        return s;
    };
    return {sky("desert_day", {0.30f, 0.48f, 0.78f}, {0.80f, 0.82f, 0.84f}, {1.0f, 0.95f, 0.8f}),
            sky("desert_dusk", {0.25f, 0.22f, 0.40f}, {0.95f, 0.60f, 0.35f}, {1.0f, 0.6f, 0.3f}),
            sky("night", {0.02f, 0.03f, 0.08f}, {0.10f, 0.12f, 0.20f}, {0.8f, 0.85f, 1.0f})};
}

} // namespace

void BuildMap(MissionBuild& build) {
    platform::Scene& scene = build.scene;
    platform::Object& desertMap = scene.CreateObject("DesertMap");
    const float partX[4] = {-150.0f, -50.0f, 50.0f, 150.0f};
    for (int i = 0; i < 4; ++i) {
        platform::Object& part = desertMap.CreateChild("Env" + std::to_string(i + 1));
        Ground(scene, part, "Ground", {partX[i], -0.5f, 20.0f}, {50.0f, 0.5f, 60.0f},
               platform::Color(0.76f, 0.66f, 0.47f));
        part.SetActive(false);
        build.desertParts[static_cast<std::size_t>(i)] = &part;
    }
    platform::Object& otherMap = scene.CreateObject("Ground");
    Ground(scene, otherMap, "Floor", {0.0f, -0.5f, 20.0f}, {250.0f, 0.5f, 60.0f}, platform::Color(0.42f, 0.44f, 0.42f));
    platform::Object& sun = scene.CreateObject("Sun");
    sun.transform().LookAt(glm::normalize(glm::vec3(0.45f, -1.0f, 0.35f)));
    sun.AddComponent<platform::Light>();
    otherMap.SetActive(!build.desert);
    build.skies = Skies();
    platform::RenderSettings::Active().skybox = build.skies.front();
}
