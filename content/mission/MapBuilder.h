#pragma once
// The mission's ground and light: the four desert map parts "DesertMap/Env1..Env4" side by side
// along X (inactive; the objectives tracker switches on the level's part), the ground of the
// other maps "Ground" (active outside the desert), the sun, and the skies the tracker can switch
// to (the first one shown). Sets build.desertParts and build.skies.
#include "content/mission/MissionBuild.h"

void BuildMap(MissionBuild& build);
