#pragma once
#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// A triangular prism along Z (a pitched roof, a tent, a wedge): base `width` on y = 0 from
// -width/2 to width/2, ridge at `height` over x = ridgeX, `depth` long, centred on z = 0.
// ridgeX = -width/2 gives a lean-to wedge.
ShapeMesh Prism(float width, float height, float depth, float ridgeX = 0.0f);

} // namespace maps::shapes
