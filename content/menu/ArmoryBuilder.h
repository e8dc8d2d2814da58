#pragma once
// The weapon shop "Canvas/Gunselection" (its handlers GunSelection and prefsenabled) and its first
// panel, the armory "gunholdpanel": the gun view, arrows, stats cards, price, balance, BUY, SELECT
// and NEXT, one thumbnail a gun; and the turntable the view shows: "GunStand" with a model a gun
// on the shop's layer, "GunCamera" and "GunTurntable". Wires PLAY of the home screen.
#include "content/menu/MenuBuild.h"

void BuildArmory(MenuBuild& build);
