/*
 * Builds a closed wedge that starts at z = 0 and rises along +Z to full height at its back.
 */
#include "content/maps/shapes/Ramp.h"

namespace maps::shapes {

ShapeMesh Ramp(float width, float height, float length) {
    ShapeMesh m;
    const float w = width * 0.5f;
    const glm::vec3 a(-w, 0, 0), b(w, 0, 0), c(w, 0, length), d(-w, 0, length), e(w, height, length), f(-w, height, length);
    // At right angles to the climb (0, height, length), since the two products cancel.
    m.AddQuad(a, b, e, f, {0, length, -height}); // slope
    m.AddQuad(c, d, f, e, {0, 0, 1});            // back
    m.AddTriangle(a, d, f, {-1, 0, 0});
    m.AddTriangle(b, c, e, {1, 0, 0});
    m.AddQuad(a, b, c, d, {0, -1, 0});
    return m;
}

} // namespace maps::shapes
