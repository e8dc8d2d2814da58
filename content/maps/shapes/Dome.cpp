/*
 * Covers a half sphere with rings of flat facets from rim to crown, leaving the underside open.
 */
#include "content/maps/shapes/Dome.h"

#include <algorithm>
#include <cmath>

namespace maps::shapes {

ShapeMesh Dome(float radius, int segments, int rings) {
    ShapeMesh m;
    segments = std::clamp(segments, 4, 64);
    rings = std::clamp(rings, 2, 32);
    auto point = [&](int ring, int seg) {
        float elevation = 1.5707963f * ring / rings;
        float a = 6.2831853f * seg / segments;
        return glm::vec3(std::sin(a) * std::cos(elevation), std::sin(elevation), std::cos(a) * std::cos(elevation)) * radius;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // The sphere is centred on the origin, so the average of a facet's corners points
            // outwards.
            glm::vec3 out = (a + b + c + d) * 0.25f;
            // At the crown the cosine is practically zero, so c and d meet and a triangle is
            // enough.
            if (r == rings - 1) m.AddTriangle(a, b, c, out);
            else m.AddQuad(a, b, c, d, out);
        }
    return m;
}

} // namespace maps::shapes
