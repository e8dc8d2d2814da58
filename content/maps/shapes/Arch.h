#pragma once
#include "content/maps/shapes/ShapeMesh.h"

namespace maps::shapes {

// A wall panel with a round-topped opening through it: the panel is `wallWidth` wide and
// `wallHeight` tall on y = 0, `thickness` deep (centred on z = 0); the opening is `openingWidth`
// wide, centred on x = 0, its straight sides rising to openingHeight - openingWidth / 2 and then
// a half circle up to `openingHeight`. The opening must fit inside the panel (it is shrunk to fit).
ShapeMesh Arch(float wallWidth, float wallHeight, float thickness, float openingWidth, float openingHeight, int segments = 10);

} // namespace maps::shapes
