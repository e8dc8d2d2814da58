#pragma once
// The menu's 3D backdrop: a dim hangar ("Floor", "BackWall", crates, barrels), a rifle laid on a
// crate ("DisplayGun"), the missions' soldier at ease ("Soldier") under two hanging lamps, the
// menu's light and its "Main Camera" (which leaves the shop's gun layer to the shop's camera).
#include "content/menu/MenuBuild.h"

void BuildBackdrop(MenuBuild& build);
