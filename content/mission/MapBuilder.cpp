#include "content/mission/MapBuilder.h"

#include "content/maps/Environment.h"
#include "platform/render/Skybox.h"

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
    // The chosen environment's map: ground, buildings, props, colliders, light, fog and sound.
    maps::BuiltEnvironment map = maps::BuildEnvironment(build.scene, maps::ChosenEnvironment());
    for (std::size_t i = 0; i < build.desertParts.size(); ++i) build.desertParts[i] = map.desertParts[i];
    build.skies = Skies();
}
