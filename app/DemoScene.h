#pragma once
// A small scene that shows the engine running before the game's own scenes exist.
#include "platform/scene/Scene.h"

void BuildDemoScene(platform::Scene& scene);
