/*
 * Checks MeshBatch through its public calls: each test adds unit boxes placed by a matrix, calls
 * Take, and inspects the merged world-space meshes. Together the tests cover grouping by material
 * and cell, normals and winding under rotated, stretched and mirrored placements, and splitting at
 * a vertex limit. Expected totals are derived from the box primitive's own vertex and index
 * counts, so they hold however finely the box is tessellated.
 */
#include "platform/render/MeshBatch.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/Primitives.h"

namespace platform {
namespace {

TEST(MeshBatch, MergesPerMaterialAndCellInWorldSpace) {
    MeshBatch batch(50.0f);
    auto stone = std::make_shared<Material>(), wood = std::make_shared<Material>();
    const Mesh& box = *Primitives::Get(PrimitiveType::Box);
    batch.Add(stone, box, glm::translate(glm::mat4(1), {5, 0, 5}));
    batch.Add(stone, box, glm::translate(glm::mat4(1), {10, 0, 5}));
    batch.Add(stone, box, glm::translate(glm::mat4(1), {80, 0, 5})); // next cell
    batch.Add(wood, box, glm::translate(glm::mat4(1), {5, 0, 5}));
    // A null material makes the piece ignored, so the count below is 4 although Add ran five
    // times.
    batch.Add(nullptr, box, glm::mat4(1));
    EXPECT_EQ(batch.PieceCount(), 4u);
    std::vector<MeshBatch::Merged> merged = batch.Take();
    // With 50-unit cells, x = 5 and 10 share a cell and x = 80 falls in the next: two stone meshes
    // plus one wood mesh.
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_TRUE(batch.Empty());
    std::size_t stoneVertices = 0;
    for (const auto& m : merged) {
        if (m.material == stone) stoneVertices += m.mesh->Vertices().size();
        // Picks the near stone mesh, whose boxes at x = 5 and 10 with half-width 0.5 span 4.5 to
        // 10.5; the far one ends around 80.5.
        if (m.material == stone && m.mesh->BoundsMax().x < 20) {
            EXPECT_EQ(m.mesh->Indices().size(), 2 * box.Indices().size());
            EXPECT_NEAR(m.mesh->BoundsMin().x, 4.5f, 1e-5f);
            EXPECT_NEAR(m.mesh->BoundsMax().x, 10.5f, 1e-5f);
        }
    }
    EXPECT_EQ(stoneVertices, 3 * box.Vertices().size());
}

TEST(MeshBatch, NormalsFollowRotationAndMirroringKeepsFacesOutward) {
    const Mesh& box = *Primitives::Get(PrimitiveType::Box);
    auto m = std::make_shared<Material>();
    for (float mirror : {1.0f, -1.0f}) {
        MeshBatch batch;
        glm::mat4 world = glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 0, 1));
        // The scale applies before the rotation. A mirror of -1 makes the determinant negative,
        // which reverses triangle winding unless the indices are reordered, and the factor 3 would
        // leave normals off unit length without renormalising.
        world = glm::scale(world, glm::vec3(mirror, 3, 1));
        batch.Add(m, box, world);
        auto merged = batch.Take();
        ASSERT_EQ(merged.size(), 1u);
        const Mesh& out = *merged[0].mesh;
        for (std::size_t t = 0; t < out.Indices().size(); t += 3) {
            const Vertex& a = out.Vertices()[out.Indices()[t]];
            const Vertex& b = out.Vertices()[out.Indices()[t + 1]];
            const Vertex& c = out.Vertices()[out.Indices()[t + 2]];
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(glm::dot(face, a.normal), 0) << "triangle " << t / 3 << " mirror " << mirror;
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
            // Its centre is at the origin, so an outward normal points away from it.
            EXPECT_GT(glm::dot(a.normal, (a.position + b.position + c.position) / 3.0f), 0);
        }
    }
}

TEST(MeshBatch, SplitsPastTheVertexLimitByWholeTriangles) {
    MeshBatch batch;
    auto m = std::make_shared<Material>();
    const Mesh& box = *Primitives::Get(PrimitiveType::Box);
    // Centres run from x = 0 to 18, inside one default 40-unit cell, so more than one mesh can
    // only come from the vertex limit.
    for (int i = 0; i < 10; ++i) batch.Add(m, box, glm::translate(glm::mat4(1), {float(i) * 2, 0, 0}));
    auto merged = batch.Take(100);
    ASSERT_GT(merged.size(), 1u);
    std::size_t indices = 0;
    for (const auto& part : merged) {
        EXPECT_LE(part.mesh->Vertices().size(), 100u);
        EXPECT_EQ(part.mesh->Indices().size() % 3, 0u);
        indices += part.mesh->Indices().size();
    }
    // An equal index total shows that no triangle was lost or duplicated at a split.
    EXPECT_EQ(indices, 10 * box.Indices().size());
}

} // namespace
} // namespace platform
