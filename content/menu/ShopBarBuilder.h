#pragma once
// The weapon shop's top bar "Canvas/Gunselection/TopBar" (HOME and the funds chip) over all of its
// panels, and its two dialogs: "insuficientCash" (not enough funds) and "unlockedpanel" (the
// armory notice of every third visit). Switches the shop off until PLAY. Needs
// BuildLevelSelection.
#include "content/menu/MenuBuild.h"

void BuildShopBar(MenuBuild& build);
