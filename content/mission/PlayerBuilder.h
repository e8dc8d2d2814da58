#pragma once
// The mission's player: the first-person player of content/player/FirstPersonPlayer.h (root
// "Player", tagged "Player", inactive until the objectives tracker puts it at its start point; its
// camera tagged "MainCamera" with the weapon list and the grenade weapon "myGerNde" below it) and
// the aim assist on the camera. Sets build.player, build.grenade, build.refs.player and
// build.refs.mainCamera.
#include "content/mission/MissionBuild.h"

void BuildPlayer(MissionBuild& build);

namespace playerbuild {
// The player's HUD and panel controls (playerbuild::HookPlayerControls) for the mission scene, once
// its HUD and panels are built.
void BuildPlayerControls(MissionBuild& build);
} // namespace playerbuild
