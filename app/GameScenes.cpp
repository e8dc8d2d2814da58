#include "app/GameScenes.h"

#include "app/DemoScene.h"
#include "app/showcase/ShowcaseScene.h"
#include "platform/scenario/testscene/ScenarioTestScene.h"

std::vector<platform::SceneEntry> GameScenes()
{
    return {
        {"Demo", BuildDemoScene},
        {scenariotest::kSceneName, scenariotest::BuildScene},
        {scenariotest::kNextSceneName, scenariotest::BuildNextScene},
        {"Showcase", BuildShowcaseScene},
    };
}
