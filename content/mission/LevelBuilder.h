#pragma once
// The objectives tracker "ObjectiveHandler" with every level's description from the level data
// (objectives, their objects and spawn points, kill targets, start points, map parts,
// reinforcement waves, skies), the level roots "Levels/LevelN" (inactive; the played level's
// objects are made only for the chosen level: the later objectives' soldiers, waiting; with no
// environment chosen the level's own soldiers) and the points "SpawnPoints/LevelN/...". Needs
// BuildPlayer, the NPCs root and BuildMap; sets build.objectives and build.levelRoot.
#include "content/mission/MissionBuild.h"

// Outside the desert, "Levels/LevelN/<this>" (switched off) holds the templates the objectives
// tracker copies the first objective's soldiers from, in object order.
inline constexpr const char* kSoldierTemplates = "SoldierTemplates";

void BuildLevels(MissionBuild& build);
