#pragma once
// "AiRange": a firing range for the soldiers' senses, reached only with --scene AiRange. The
// first-person player stands at the origin facing +Z; the soldier "Guard" watches from (0, 0, 20)
// facing the player; a wall of solid cover "Wall" (6 wide, 3 high) stands across z = 12, and a
// low wall "LowWall" (1 high) across z = 8 at x 6..10. Flat ground with a navmesh, lit by a sun.
#include "platform/scene/Scene.h"

namespace scenes {

inline constexpr const char* kAiRangeSceneName = "AiRange";

void BuildAiRangeScene(platform::Scene& scene);

}  // namespace scenes
