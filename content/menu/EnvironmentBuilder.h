#pragma once
// The environment picker "Canvas/Gunselection/EnvHold": the four environments with their frames
// and CHOSEN marks, the three locked ones with their notices, ARMORY back and NEXT. Needs
// BuildArmory.
#include "content/menu/MenuBuild.h"

void BuildEnvironmentPicker(MenuBuild& build);
