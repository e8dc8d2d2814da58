#pragma once
// The first scene and the main menu: the first scene leads straight on to the menu (built in
// MainMenuScene.cpp).
#include "content/scenes/MainMenuScene.h"
#include "platform/scene/Scene.h"

namespace scenes {

inline constexpr const char* kFirstSceneName = "Splash";
inline constexpr const char* kMainMenuSceneName = "MainMenu";

void BuildFirstScene(platform::Scene& scene);

}  // namespace scenes
