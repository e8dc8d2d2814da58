#pragma once
// The mission's player: the first-person player of content/player/FirstPersonPlayer.h (root
// "Player", tagged "Player", inactive until the objectives tracker puts it at its start point; its
// camera tagged "MainCamera" with the weapon list and the grenade weapon "myGerNde" below it) and
// the aim assist on the camera. Sets build.player, build.grenade, build.refs.player and
// build.refs.mainCamera.
#include "content/mission/MissionBuild.h"

void BuildPlayer(MissionBuild& build);
