#pragma once
// The mission's map: the environment the saved keys choose (content/maps), with the four desert
// map parts "DesertMap/Env1..Env4" (inactive; the objectives tracker switches on the level's part),
// and the skies the tracker can switch to. Sets build.desertParts and build.skies.
#include "content/mission/MissionBuild.h"

void BuildMap(MissionBuild& build);
