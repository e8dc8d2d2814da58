#pragma once
#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// A solid wedge rising along +Z from height 0 at z = 0 to `height` at z = length, `width` wide
// (centred on x = 0), standing on y = 0: a loading ramp, a sand bank, a gangway.
ShapeMesh Ramp(float width, float height, float length);

} // namespace maps::shapes
