#pragma once
// Two dialogs over the whole menu: "Canvas/ExitPanel" (leave the game or stay) and
// "Canvas/userprofilepanel" (the call sign field and CONFIRM).
#include "content/menu/MenuBuild.h"

void BuildExitDialog(MenuBuild& build);
void BuildProfileDialog(MenuBuild& build);
