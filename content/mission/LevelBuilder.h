#pragma once
// The objectives tracker "ObjectiveHandler" with every level's description from the level data
// (objectives, their objects and spawn points, kill targets, start points, map parts,
// reinforcement waves, skies), the level roots "Levels/LevelN" (inactive; the played level's
// objects are made only for the chosen level) and the points "SpawnPoints/LevelN/...". Needs
// BuildPlayer, the NPCs root and BuildMap; sets build.objectives and build.levelRoot.
#include "content/mission/MissionBuild.h"

void BuildLevels(MissionBuild& build);
