#pragma once
// The level selection "Canvas/Gunselection/LevelPanel": the unlocked count, four campaign tabs,
// a list of level buttons a campaign (locked past the campaign's unlocked level), BACK, NEW GAME
// and START MISSION. Wires NEXT of the environment picker. Needs BuildEnvironmentPicker.
#include "content/menu/MenuBuild.h"

void BuildLevelSelection(MenuBuild& build);
