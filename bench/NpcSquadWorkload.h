#pragma once
// The npc-squad workload: the npc-crowd world and patrols, plus a player circling the map and a
// small combat loop (perception, pursuit, turning, shooting, hearing shots).
#include "AiWorkload.h"

AiWorkloadResult RunNpcSquad(const NpcCrowdLayout& layout, int agents);
