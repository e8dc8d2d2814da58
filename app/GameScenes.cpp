#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "app/showcase/ShowcaseScene.h"
#include "content/GameContent.h"
#include "platform/scenario/testscene/ScenarioTestScene.h"

std::vector<platform::SceneEntry> GameScenes()
{
    // The game's three scenes first (build indices 0, 1, 2), then the engine's own scenes.
    std::vector<platform::SceneEntry> scenes = content::BuildList();
    scenes.insert(scenes.end(), {
        {"Demo", BuildDemoScene},
        {scenariotest::kSceneName, scenariotest::BuildScene},
        {scenariotest::kNextSceneName, scenariotest::BuildNextScene},
        {"Showcase", BuildShowcaseScene},
    });
    return scenes;
}
