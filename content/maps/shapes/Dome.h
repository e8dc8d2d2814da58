#pragma once
#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// A faceted half sphere on y = 0 (a mosque dome, a water tank's top), `segments` around (4..64)
// and `rings` from the rim to the crown (2..32).
ShapeMesh Dome(float radius, int segments = 16, int rings = 6);

} // namespace maps::shapes
