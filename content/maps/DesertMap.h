#pragma once
// The desert: a military outpost among dunes and rocks. The base (ground, dunes, a checkpoint with
// the helipad the outro's helicopter stands over) is always there; the four outpost sections
// "Env1".."Env4" (compound walls, watchtowers, barracks, tents, sandbag posts, drums, trucks) lie
// side by side along X at -150, -50, 50 and 150 and are switched on by level.
#include <array>
#include <vector>

#include "content/maps/MapBuilder.h"
#include "content/maps/MapSpots.h"

namespace maps {

void BuildDesert(MapBuilder& b, std::array<platform::Object*, 4>& parts);
const std::vector<MapSpot>& DesertSpots();

} // namespace maps
