/*
 * Places two rings of points, at the base and at the given height, and joins them with flat sides;
 * differing radii give a taper.
 */
#include "content/maps/shapes/Cylinder.h"

#include <algorithm>
#include <cmath>

namespace maps::shapes {

ShapeMesh Cylinder(float radius, float height, int segments, float topRadius, bool caps) {
    ShapeMesh m;
    segments = std::clamp(segments, 3, 64);
    // A negative top radius, the default, means straight sides.
    if (topRadius < 0) topRadius = radius;
    std::vector<glm::vec3> bottom, top;
    for (int s = 0; s < segments; ++s) {
        float a = 6.2831853f * s / segments;
        glm::vec2 d(std::sin(a), std::cos(a));
        bottom.push_back({d.x * radius, 0, d.y * radius});
        top.push_back({d.x * topRadius, height, d.y * topRadius});
    }
    for (int s = 0; s < segments; ++s) {
        int n = (s + 1) % segments;
        glm::vec3 mid = (bottom[s] + bottom[n]) * 0.5f;
        // Tilts the outward direction to suit the taper: radius 2, top 1 and height 4 give y = 0.5
        // against about 2 sideways, the 1:4 slope.
        glm::vec3 out(mid.x, (radius - topRadius) * std::max(radius, 0.01f) / std::max(height, 0.01f), mid.z);
        // A top this small is treated as a point, so sides become triangles and the top cap is
        // left out.
        if (topRadius <= 1e-4f) m.AddTriangle(bottom[s], bottom[n], top[s], out);
        else m.AddQuad(bottom[s], bottom[n], top[n], top[s], out);
    }
    if (caps) {
        m.AddPolygon(bottom, {0, -1, 0});
        if (topRadius > 1e-4f) m.AddPolygon(top, {0, 1, 0});
    }
    return m;
}

} // namespace maps::shapes
