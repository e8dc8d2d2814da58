#pragma once
// The city: blocks of multi-storey buildings along a wide avenue (north along +Z through the
// origin) and cross streets, alleys between the blocks, cars and barriers, a plaza with a statue
// at the north end, buildings whose ground floors can be entered and roofs reached by stairs.
#include <vector>

#include "content/maps/MapBuilder.h"
#include "content/maps/MapSpots.h"

namespace maps {

void BuildCity(MapBuilder& b);
const std::vector<MapSpot>& CitySpots();

} // namespace maps
