/*
 * Builds a staircase from separate quads: each step gets a tread, a riser and two side panels
 * reaching down to y = 0, and one back panel closes the high end. No face is made for the
 * underside.
 */
#include "content/maps/shapes/Stairs.h"

#include <algorithm>

namespace maps::shapes {

ShapeMesh Stairs(float width, float rise, float run, int steps) {
    ShapeMesh m;
    steps = std::clamp(steps, 1, 200);
    // Four steps with rise 2 and run 4 give h = 0.5 and d = 1, so the third step spans z from 2 to
    // 3 at height 1.5. The clamp keeps the divisor above zero.
    const float w = width * 0.5f, h = rise / steps, d = run / steps;
    for (int s = 0; s < steps; ++s) {
        const float z0 = s * d, z1 = (s + 1) * d, y = (s + 1) * h;
        m.AddQuad({-w, y, z0}, {w, y, z0}, {w, y, z1}, {-w, y, z1}, {0, 1, 0});           // tread
        m.AddQuad({-w, y - h, z0}, {w, y - h, z0}, {w, y, z0}, {-w, y, z0}, {0, 0, -1}); // riser
        for (float side : {-1.0f, 1.0f})
            m.AddQuad({side * w, 0, z0}, {side * w, 0, z1}, {side * w, y, z1}, {side * w, y, z0}, {side, 0, 0});
    }
    m.AddQuad({-w, 0, run}, {w, 0, run}, {w, rise, run}, {-w, rise, run}, {0, 0, 1}); // back
    return m;
}

} // namespace maps::shapes
