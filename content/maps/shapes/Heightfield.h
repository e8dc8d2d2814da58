#pragma once
#include <functional>

#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// Ground over the rectangle lo..hi (XZ), `cells` squares along each axis (1..512), its height at
// each grid point given by `height(x, z)`. Each triangle is shaded flat for the low-poly look.
ShapeMesh Heightfield(glm::vec2 lo, glm::vec2 hi, glm::ivec2 cells, const std::function<float(float, float)>& height);

} // namespace maps::shapes
