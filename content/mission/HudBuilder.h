#pragma once
// The HUD: the canvas "Canvas", the results controller "UiManager" (briefings from the level data)
// and, on the canvas, the timer bar, kill counter, health bar, map, pause and zoom buttons, the
// current weapon's picture, the on-screen controls "PlayerControl" (fire, move, guns, medical kit,
// grenades, the picked-up gun buttons), the shot texts, the objectives tracker's banners and the
// briefing "parenttutorial". Needs BuildPlayer and BuildLevels; sets build.ui and build.canvas.
#include "content/mission/MissionBuild.h"

void BuildHud(MissionBuild& build);
// After every builder: brings the other builders' plain widgets on the canvas and the player's HUD
// (buttons, flat panels) onto the HUD's palette.
void StyleHud(MissionBuild& build);
