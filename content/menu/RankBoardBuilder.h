#pragma once
// The leaderboard "Canvas/RankPanel" (rankHandling): the player's kills or head shots, the KILLS
// and HEAD SHOTS switch, eight rows of rank, call sign and funds with the player's "YOU" tag, CLOSE.
#include "content/menu/MenuBuild.h"

void BuildRankBoard(MenuBuild& build);
