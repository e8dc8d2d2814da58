#pragma once
#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// A flight of solid steps climbing along +Z from z = 0: `steps` steps (1..200) filling `rise`
// metres up and `run` metres along, `width` wide (centred on x = 0). Each step is a block down to
// y = 0, so the flight has closed sides.
ShapeMesh Stairs(float width, float rise, float run, int steps);

} // namespace maps::shapes
