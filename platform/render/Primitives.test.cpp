/*
 * Checks mesh geometry, mesh data handling and camera conversions by calculation alone. The
 * primitive tests take the shared meshes from Get and derive each triangle's facing from its index
 * order, independent of the stored normals. The mesh test feeds in damaged indices, and the camera
 * test compares known points and then converts others there and back.
 */
#include <glm/gtc/matrix_transform.hpp>
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include "platform/render/CameraMath.h"

namespace platform {
namespace {

TEST(Primitives, ConvexSolidsFaceOutwardWithUnitNormalsAndDocumentedSize) {
    struct Case {
        PrimitiveType type;
        glm::vec3 min, max;
    };
    // The round shapes can match these extents exactly because their default segment counts, 32
    // and 24, are multiples of four, which puts vertices on both the X and Z axes.
    const Case cases[] = {
        {PrimitiveType::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Primitives::Name(c.type));
        auto mesh = Primitives::Get(c.type);
        // Fatal, because the checks below would pass without testing anything on an empty mesh.
        ASSERT_GT(mesh->Indices().size(), 0u);
        EXPECT_EQ(mesh->Indices().size() % 3, 0u);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(mesh->BoundsMin()[a], c.min[a], 1e-4);
            EXPECT_NEAR(mesh->BoundsMax()[a], c.max[a], 1e-4);
        }
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        int inward = 0;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
            glm::vec3 n = glm::cross(b - a, d - a);
            // A triangle without area has no facing, and its zero dot product would count as
            // inward.
            if (glm::length(n) < 1e-8f) continue; // pole slivers
            // These solids are convex and contain the origin, so the vector from the origin to a
            // triangle's centre points outward. A face normal that disagrees with it means
            // reversed winding.
            if (glm::dot(n, (a + b + d) / 3.0f) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << "counter-clockwise winding seen from outside";
        for (const Vertex& x : v) EXPECT_NEAR(glm::length(x.normal), 1, 1e-4);
    }
}

TEST(Primitives, FlatShapesFaceTheirDocumentedSide) {
    auto plane = Primitives::Get(PrimitiveType::Plane);
    EXPECT_NEAR(plane->BoundsMax().x - plane->BoundsMin().x, 10, 1e-4);
    auto quad = Primitives::Get(PrimitiveType::Quad);
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 normal;
    };
    for (const Case& c : {Case{plane, {0, 1, 0}}, Case{quad, {0, 0, 1}}}) {
        const auto& v = c.mesh->Vertices();
        const auto& i = c.mesh->Indices();
        for (std::size_t t = 0; t < i.size(); t += 3) {
            // Both shapes pass through the origin, so the centre test used for solids would give 0
            // here. The facing is compared with a known normal instead.
            glm::vec3 n = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
            EXPECT_GT(glm::dot(n, c.normal), 0);
        }
    }
}

TEST(Mesh, DropsBrokenTrianglesAndRecomputesNormals) {
    std::vector<Vertex> v{{{0, 0, 0}}, {{1, 0, 0}}, {{0, 0, -1}}};
    // Three vertices allow indices 0 to 2. The triangle 0, 1, 7 reaches past them and the final 2
    // starts an incomplete triangle, so 3 of the 7 indices remain.
    Mesh m(v, {0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(m.Indices().size(), 3u) << "a triangle with an index past the vertices and a loose index go";
    m.RecalculateNormals();
    // The edges (1, 0, 0) and (0, 0, -1) have the cross product (0, 1, 0), so the rebuilt normal
    // points up.
    EXPECT_NEAR(m.Vertices()[0].normal.y, 1, 1e-5);
    std::uint32_t rev = m.Revision();
    m.SetData(v, {0, 1, 2});
    EXPECT_GT(m.Revision(), rev) << "new data is uploaded again";
}

TEST(CameraMath, ViewportAndWorldConvertBothWays) {
    // The camera stands at z = 10 and looks along -Z, so a point at z = 0 is 10 units ahead and
    // one at z = 20 is 10 units behind.
    glm::mat4 view = glm::lookAt(glm::vec3(1, 2, 10), glm::vec3(1, 2, 0), glm::vec3(0, 1, 0));
    glm::mat4 proj = CameraMath::Perspective(60, 16.0f / 9, 0.3f, 500);
    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
    };
    const Case cases[] = {
        {{1, 2, 0}, {0.5f, 0.5f, 10}},   // straight ahead
        {{1, 2, 20}, {0.5f, 0.5f, -10}}, // behind: negative distance
    };
    for (const Case& c : cases) {
        glm::vec3 vp = CameraMath::WorldToViewport(view, proj, c.world);
        EXPECT_NEAR(glm::distance(vp, c.viewport), 0, 1e-3);
    }
    // Round trips at both viewport corners and at a depth of 0.3, exactly on the near plane.
    for (glm::vec3 vp : {glm::vec3(0, 0, 5), glm::vec3(1, 1, 50), glm::vec3(0.25f, 0.8f, 0.3f)}) {
        glm::vec3 w = CameraMath::ViewportToWorld(view, proj, vp);
        EXPECT_NEAR(glm::distance(CameraMath::WorldToViewport(view, proj, w), vp), 0, 1e-3);
    }
    glm::vec3 right = CameraMath::WorldToViewport(view, proj, {3, 2, 0});
    EXPECT_GT(right.x, 0.5f) << "+x is on the right for this camera";
    Ray r = CameraMath::ViewportPointToRay(view, proj, {0.5f, 0.5f});
    EXPECT_NEAR(glm::distance(r.direction, glm::vec3(0, 0, -1)), 0, 1e-4);
    // The ray starts on the near plane, not at the camera: 10 - 0.3 = 9.7.
    EXPECT_NEAR(r.origin.z, 10 - 0.3f, 1e-3);

    glm::vec2 screen(1280, 720);
    // Screen y grows downward and viewport y upward, so the bottom-left pixel position (0, 720)
    // becomes (0, 0).
    EXPECT_NEAR(glm::distance(CameraMath::ScreenToViewport({0, 720}, screen), glm::vec2(0, 0)), 0, 1e-6);
    // This viewport covers the right half of the screen, so x = 640 is its left edge and maps to
    // 0, while the top of the screen maps to 1.
    EXPECT_NEAR(glm::distance(CameraMath::ScreenToViewport({640, 0}, screen, {0.5f, 0, 0.5f, 1}), glm::vec2(0, 1)), 0, 1e-6);
    EXPECT_NEAR(glm::distance(CameraMath::ViewportToScreen({1, 1}, screen), glm::vec2(1280, 0)), 0, 1e-4);
}

} // namespace
} // namespace platform
