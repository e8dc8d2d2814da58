#pragma once
// The first scene and the main menu as far as the game has them: the first scene leads straight on
// to the menu; the menu lets the player pick an environment and a level of campaign 1 and start it.
#include "platform/scene/Scene.h"

namespace scenes {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

void BuildMainMenuScene(platform::Scene& scene);

}  // namespace scenes
