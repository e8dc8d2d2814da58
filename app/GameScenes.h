#pragma once
// The build list the executable runs. Until the game's own scenes exist the demo scene is
// build index 0; the scenario test scenes follow it so scripts can drive them (--scene).
#include "platform/scene/Engine.h"

#include <vector>

std::vector<platform::SceneEntry> GameScenes();
