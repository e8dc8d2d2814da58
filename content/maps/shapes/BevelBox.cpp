/*
 * Builds a box from six inset faces, then closes the gaps between them with twelve edge strips and
 * eight corner triangles. All three passes take their vertices from the same corner function, so
 * neighbouring pieces meet exactly.
 */
#include "content/maps/shapes/BevelBox.h"

#include <algorithm>

namespace maps::shapes {

ShapeMesh BevelBox(glm::vec3 size, float bevel) {
    ShapeMesh m;
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // h holds half sizes, so two thirds of the smallest is a third of the full side: with a
    // smallest side of 0.9, b stops at 0.3 and that face stays 0.3 wide.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 2.0f / 3.0f);
    // The point of corner c (signs per axis) on the face across axis a.
    auto at = [&](glm::vec3 c, int a) {
        // Pulled in by b on every axis, then pushed back out along a, so each corner yields three
        // points, one per face.
        glm::vec3 p = c * (h - glm::vec3(b));
        p[a] = c[a] * h[a];
        return p;
    };
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            int u = (a + 1) % 3, v = (a + 2) % 3;
            std::vector<glm::vec3> face;
            // The signs run round the perimeter; any order that jumped across the diagonal would
            // make the outline cross itself.
            for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                glm::vec3 c(0);
                c[a] = s, c[u] = su, c[v] = sv;
                face.push_back(at(c, a));
            }
            glm::vec3 out(0);
            out[a] = s;
            m.AddPolygon(face, out);
        }
    // Without a bevel the three points of a corner coincide, so strips and triangles would have no
    // area.
    if (b <= 0) return m;
    // Edge strips between two faces, and a triangle at each corner.
    for (int a = 0; a < 3; ++a) {
        int e = (a + 1) % 3, along = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f})
            for (float se : {-1.0f, 1.0f}) {
                glm::vec3 c0(0), c1(0);
                c0[a] = c1[a] = sa;
                c0[e] = c1[e] = se;
                c0[along] = -1, c1[along] = 1;
                glm::vec3 out(0);
                out[a] = sa, out[e] = se;
                m.AddQuad(at(c0, a), at(c1, a), at(c1, e), at(c0, e), out);
            }
    }
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                glm::vec3 c(x, y, z);
                m.AddTriangle(at(c, 0), at(c, 1), at(c, 2), c);
            }
    return m;
}

} // namespace maps::shapes
