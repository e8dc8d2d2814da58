#pragma once
#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// An upright faceted cylinder standing on y = 0 (a drum, a post, a tank, a palm trunk when
// topRadius differs): `segments` flat sides (3..64), capped top and bottom when asked.
ShapeMesh Cylinder(float radius, float height, int segments = 12, float topRadius = -1.0f, bool caps = true);

} // namespace maps::shapes
