#pragma once
// The Arabic town: a market street north along +Z through the origin with stalls under awnings,
// narrow lanes between flat-roofed courtyard houses, arches over the lanes, a domed mosque with a
// minaret at the north end, and palm trees in the courtyards and the square.
#include <vector>

#include "content/maps/MapBuilder.h"
#include "content/maps/MapSpots.h"

namespace maps {

void BuildArabicTown(MapBuilder& b);
const std::vector<MapSpot>& ArabicTownSpots();

} // namespace maps
