#pragma once
// The front end's scenes: the main menu (built in MainMenuScene.cpp); the first scene, which leads
// to it, is in FirstScene.h.
#include "content/scenes/FirstScene.h"
#include "content/scenes/MainMenuScene.h"
#include "platform/scene/Scene.h"

namespace scenes {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

}  // namespace scenes
