#pragma once
// The mission's player: root "Player" (tagged "Player", PlayerAvatar, body capsule, inactive until
// the objectives tracker puts it at its start point), its camera "Main Camera" (tagged
// "MainCamera") with the aim assist and the weapons "MainWeapon" and "myGerNde" below it.
// Sets build.player, build.grenade, build.refs.player and build.refs.mainCamera.
#include "content/mission/MissionBuild.h"

void BuildPlayer(MissionBuild& build);
