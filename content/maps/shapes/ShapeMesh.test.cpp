/*
 * Checks the shape generators by measuring the meshes they return rather than comparing vertex
 * lists. Signed volume, agreement of winding with normals, and bounds together catch missing,
 * inverted or misplaced faces. Further tests cover the arch's opening, the dome and ground
 * surfaces, and appending with a mirroring transform.
 */
#include "content/maps/shapes/ShapeMesh.h"

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "content/maps/shapes/Arch.h"
#include "content/maps/shapes/BevelBox.h"
#include "content/maps/shapes/Cylinder.h"
#include "content/maps/shapes/Dome.h"
#include "content/maps/shapes/Heightfield.h"
#include "content/maps/shapes/Prism.h"
#include "content/maps/shapes/Ramp.h"
#include "content/maps/shapes/Stairs.h"

namespace maps::shapes {
namespace {

// Signed volume by the divergence theorem: equals the solid's volume only when the surface is
// closed and every face points outward.
double Volume(const ShapeMesh& m) {
    // Each triangle forms a tetrahedron with the origin and adds a sixth of its triple product,
    // negative when it faces the origin. A face in a plane through the origin adds nothing, so a
    // base on y = 0 has no influence on the sum.
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        glm::dvec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Each triangle's winding agrees with the normal its vertices carry.
bool WindingMatchesNormals(const ShapeMesh& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        glm::vec3 face = glm::cross(m.vertices[m.indices[t + 1]].position - a.position, m.vertices[m.indices[t + 2]].position - a.position);
        // Slivers are skipped because the direction of a nearly zero cross product is only
        // rounding noise. Comparing with the first corner's normal is enough for flat faces.
        if (glm::length(face) > 1e-7f && glm::dot(face, a.normal) <= 0) return false;
    }
    return true;
}

// Sums n triangles with two sides r and the angle 2 pi / n between them: n = 8, r = 1 gives about
// 2.83, less than the circle's 3.14.
double NGonArea(int n, double r) { return 0.5 * n * r * r * std::sin(2 * 3.14159265358979 / n); }

// One solid with its expected volume and bounding corners; `make` delays the building until the
// loop has set its trace name.
struct Case {
    std::string name;
    std::function<ShapeMesh()> make;
    double volume;
    glm::vec3 lo, hi;
};

// With b = 0.1 the bevelled box comes to 6 - 0.108 - 0.0067, about 5.885.
TEST(Shapes, SolidsAreClosedFaceOutwardAndHaveTheirSize) {
    const double b = 0.1;
    // A bevelled box loses a b^2/2 wedge along the middle of each of its 12 edges, and most of each corner
    const double w = 2, h = 1, d = 3;
    // (each corner keeps a b^3/6 tetrahedron of its b^3 cube).
    const double bevelled = w * h * d - b * b / 2 * (4 * (w + h + d) - 24 * b) - 8 * (5.0 / 6.0) * b * b * b;
    // Arch: the panel less the opening (straight part plus the faceted half disc).
    const int seg = 10;
    // The opening is 2 wide and 2 high, so the half disc of radius 1 starts at height 1. Ten
    // facets give it an area of about 1.545, and the arch a volume of (12 - 3.545) * 0.5, about
    // 4.227.
    const double r = 1.0, spring = 2.0 - r;
    const double halfDisc = 0.5 * seg * r * r * std::sin(3.14159265358979 / seg);
    const double arch = (4.0 * 3.0 - (2 * r * spring + halfDisc)) * 0.5;
    const Case cases[] = {
        {"box", [] { return BevelBox({2, 1, 3}); }, 6.0, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}},
        {"bevelled box", [&] { return BevelBox({2, 1, 3}, 0.1f); }, bevelled, {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}},
        {"prism", [] { return Prism(4, 2, 5); }, 20.0, {-2, 0, -2.5f}, {2, 2, 2.5f}},
        {"lean-to prism", [] { return Prism(4, 2, 5, -2); }, 20.0, {-2, 0, -2.5f}, {2, 2, 2.5f}},
        {"ramp", [] { return Ramp(2, 1, 4); }, 4.0, {-1, 0, 0}, {1, 1, 4}},
        {"stairs", [] { return Stairs(1, 2, 4, 4); }, 1.0 * 1.0 * (0.5 + 1 + 1.5 + 2), {-0.5f, 0, 0}, {0.5f, 2, 4}},
        {"cylinder", [] { return Cylinder(1, 2, 8); }, NGonArea(8, 1) * 2, {-1, 0, -1}, {1, 2, 1}},
        {"arch", [] { return Arch(4, 3, 0.5f, 2, 2); }, arch, {-2, 0, -0.25f}, {2, 3, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeMesh m = c.make();
        ASSERT_FALSE(m.Empty());
        // The tolerance grows with the volume but does not drop below 0.001 for small solids.
        EXPECT_NEAR(Volume(m), c.volume, 1e-3 * std::max(1.0, c.volume));
        EXPECT_TRUE(WindingMatchesNormals(m));
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(m.BoundsMin()[a], c.lo[a], 1e-4f);
            EXPECT_NEAR(m.BoundsMax()[a], c.hi[a], 1e-4f);
        }
    }
}

// The opening is 2 wide and 2.5 high. The points lie near the floor, beside the right edge just
// below where the curve starts at 1.5, and just under the crown.
TEST(Shapes, ArchLeavesItsOpeningClear) {
    ShapeMesh m = Arch(4, 3, 0.5f, 2, 2.5f);
    // No triangle of the front face covers a point inside the opening.
    for (glm::vec2 p : {glm::vec2(0, 0.2f), glm::vec2(0.9f, 1.4f), glm::vec2(0, 2.45f)})
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position, c = m.vertices[m.indices[t + 2]].position;
            // Only triangles lying wholly in the front plane count; it is at half the 0.5 depth.
            if (std::abs(a.z - 0.25f) > 1e-4f || std::abs(b.z - 0.25f) > 1e-4f || std::abs(c.z - 0.25f) > 1e-4f) continue;
            auto side = [&](glm::vec3 u, glm::vec3 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
            float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
            // A point is inside when it lies on the same side of all three edges. Accepting both
            // signs makes the test independent of winding, and the margin lets a point on an edge
            // pass.
            bool inside = (s0 > 1e-5f && s1 > 1e-5f && s2 > 1e-5f) || (s0 < -1e-5f && s1 < -1e-5f && s2 < -1e-5f);
            EXPECT_FALSE(inside) << "front face covers the opening at " << p.x << "," << p.y;
        }
}

TEST(Shapes, DomeAndHeightfieldFaceUpAndFollowTheirHeight) {
    ShapeMesh dome = Dome(3, 12, 4);
    EXPECT_NEAR(dome.BoundsMax().y, 3.0f, 1e-4f);
    EXPECT_NEAR(dome.BoundsMin().y, 0.0f, 1e-4f);
    EXPECT_TRUE(WindingMatchesNormals(dome));
    // The dome is centred on the origin, so an outward normal must not point against the position
    // vector.
    for (const auto& v : dome.vertices) EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);

    ShapeMesh ground = Heightfield({-10, -10}, {10, 10}, {8, 8}, [](float x, float z) { return 0.1f * x + 0.05f * z; });
    // 8 by 8 cells with two triangles each make 384 indices.
    EXPECT_EQ(ground.indices.size(), 8u * 8u * 2u * 3u);
    EXPECT_TRUE(WindingMatchesNormals(ground));
    for (const auto& v : ground.vertices) {
        // The plane's slopes of 0.1 and 0.05 give a normal with y of about 0.994.
        EXPECT_GT(v.normal.y, 0.9f);
        EXPECT_NEAR(v.position.y, 0.1f * v.position.x + 0.05f * v.position.z, 1e-4f);
    }
}

TEST(ShapeMesh, AppendPlacesAndMirrorsWithoutTurningFacesInside) {
    ShapeMesh box = BevelBox({1, 1, 1});
    ShapeMesh both;
    both.Append(box, glm::translate(glm::mat4(1), {5, 0, 0}));
    // Scaling happens before the move: the unit box becomes 2 wide, mirrored, and spans x from -6
    // to -4. If the winding were not corrected, its volume would count as -2 and the total would
    // be -1.
    both.Append(box, glm::scale(glm::translate(glm::mat4(1), {-5, 0, 0}), glm::vec3(-2, 1, 1)));
    EXPECT_NEAR(Volume(both), 1.0 + 2.0, 1e-4);
    EXPECT_TRUE(WindingMatchesNormals(both));
    EXPECT_NEAR(both.BoundsMin().x, -6.0f, 1e-5f);
    EXPECT_NEAR(both.BoundsMax().x, 5.5f, 1e-5f);
}

} // namespace
} // namespace maps::shapes
