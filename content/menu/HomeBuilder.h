#pragma once
// The menu's controller and the home screen.
//   BuildMenuController: "MMainMenu" (the menu's handlers, its click sounds and the animation
//   controller of its panels), the level "Loader", the "Canvas" with its left-side shade; reads
//   the saved call sign and funds into the build.
//   BuildHome: "Canvas/MainmenuPanel": title, the PLAY column with ranking, call sign, settings and
//   exit, the call sign and funds chips, more games and rate us, the intel carousel "mapbutton".
#include "content/menu/MenuBuild.h"

void BuildMenuController(MenuBuild& build);
void BuildHome(MenuBuild& build);
