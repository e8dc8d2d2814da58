#pragma once
// Builds "Mission1", the scene that plays every level: the player, the desert map parts, the level
// objects, the objectives tracker with every level's description from the level data, the results
// controller with the HUD and its panels, and (through BuildMissionFrame) the mission frame.
// A level the data cannot play gets a scene that only says why and leads back to the menu.
#include "platform/scene/Scene.h"

namespace scenes {

inline constexpr const char* kMissionSceneName = "Mission1";

void BuildMissionScene(platform::Scene& scene);

// The level the mission scene will play: the chosen campaign's level key (last set flag wins),
// 0 when no campaign was chosen.
int ChosenLevel();

}  // namespace scenes
