#pragma once
#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// A box of the given full size, centred on the origin, its edges cut off by `bevel` metres (0: a
// plain box; clamped to a third of the smallest side) so that edges catch the light.
ShapeMesh BevelBox(glm::vec3 size, float bevel = 0.0f);

} // namespace maps::shapes
