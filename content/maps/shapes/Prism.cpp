/*
 * Builds a closed triangular prism from two end triangles, two slopes and a base.
 */
#include "content/maps/shapes/Prism.h"

namespace maps::shapes {

ShapeMesh Prism(float width, float height, float depth, float ridgeX) {
    ShapeMesh m;
    const float w = width * 0.5f, d = depth * 0.5f;
    const glm::vec3 l0(-w, 0, -d), r0(w, 0, -d), t0(ridgeX, height, -d);
    const glm::vec3 l1(-w, 0, d), r1(w, 0, d), t1(ridgeX, height, d);
    m.AddTriangle(l0, r0, t0, {0, 0, -1});
    m.AddTriangle(l1, r1, t1, {0, 0, 1});
    // Perpendicular to the left slope: width 4, height 3 and a centred ridge give (-3, 2), at
    // right angles to the slope's (2, 3).
    m.AddQuad(l0, l1, t1, t0, glm::vec3(-height, ridgeX + w, 0));
    m.AddQuad(r0, r1, t1, t0, glm::vec3(height, w - ridgeX, 0));
    m.AddQuad(l0, r0, r1, l1, {0, -1, 0});
    return m;
}

} // namespace maps::shapes
