#pragma once
// The game's shipped weapon data (content/data/weapons.json) for the kit's and the game's own test
// and bench executables, which run without the content layer: linking ShippedWeapons.cpp installs
// it before main, as the game does at start.
#include "kit/weapons/WeaponTuning.h"

namespace kittesting {

// The shipped file read and checked; its problems, if any, in `problems`.
WeaponTuning ReadShippedWeapons();

} // namespace kittesting
