#pragma once
// The main menu scene ("MainMenu"): the home screen, the weapon shop with its 3D turntable, the
// environment picker, the level selection with four campaign tabs, the loading screen, settings,
// the rank board, the player-name and exit dialogs, over a lit 3D backdrop of a soldier and a gun.
#include "platform/scene/Scene.h"

namespace scenes {

void BuildMainMenuScene(platform::Scene& scene);

} // namespace scenes
