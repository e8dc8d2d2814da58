#pragma once
// The ship: a cargo ship at sea at night. Its main deck (y = 0) runs along +Z through the origin
// with container stacks fore and aft and along the sides, two deck cranes, the bridge
// superstructure at the stern with stairs up its decks, a corridor below the port deck reached by
// two stairwells, deck lamps, and the sea all round.
#include <vector>

#include "content/maps/MapBuilder.h"
#include "content/maps/MapSpots.h"

namespace maps {

void BuildShip(MapBuilder& b);
const std::vector<MapSpot>& ShipSpots();

} // namespace maps
