/*
 * Runs the cache against real files in a temporary folder and tells a build from a load by the
 * returned outcome. One sequence uses a single folder throughout, so each step relies on the file
 * the step before it left behind.
 */
#include "platform/nav/NavMeshCache.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/scene/TempFolder.h"

namespace platform {
namespace {

// Ground with its top at y = 0 and an obstacle over x 1 to 3. Only the ground's half width varies,
// which is enough to make two geometries differ.
NavGeometry Floor(float half) {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {half, 0.5f, half}, NavArea::Walkable);
    g.AddBox({2, 1, 0}, {1, 1, 1}, NavArea::Obstacle);
    return g;
}

int Files(const std::filesystem::path& folder) {
    int n = 0;
    // Adds 0 or 1 per entry. Other extensions, such as that of a temporary file, do not count. The
    // folder must exist, as this iterator throws otherwise.
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".navmesh";
    return n;
}

TEST(NavMeshCache, ChecksumFollowsGeometryAndSettings) {
    NavBuildSettings s;
    const std::uint64_t base = NavMeshCache::Checksum(Floor(10), s);
    // The two geometries are separate objects, so equality shows that contents are hashed and not
    // addresses.
    EXPECT_EQ(base, NavMeshCache::Checksum(Floor(10), s));
    EXPECT_NE(base, NavMeshCache::Checksum(Floor(11), s));
    NavGeometry moved = Floor(10);
    moved.AddBox({-3, 1, 0}, {0.5f, 1, 0.5f}, NavArea::Obstacle);
    EXPECT_NE(base, NavMeshCache::Checksum(moved, s));
    s.agentRadius = 0.3f;
    EXPECT_NE(base, NavMeshCache::Checksum(Floor(10), s));
}

// First load builds and keeps the mesh; the next reads it back; changed geometry builds a new one
// and drops the old file; a damaged file is rebuilt, not trusted.
TEST(NavMeshCache, BuildsOnceThenLoadsAndRebuildsOnChangeOrDamage) {
    testing::TempFolder temp("navcache");
    // Not created here on purpose: the first call has to make the subfolder itself.
    const std::string folder = (temp.path() / "navmesh").string();
    NavBuildSettings s;
    NavMesh first, second, changed, repaired;
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", first), NavMeshCache::Outcome::Built);
    const std::string path = NavMeshCache::PathFor(folder, "map-Test", NavMeshCache::Checksum(Floor(10), s));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", second), NavMeshCache::Outcome::Loaded);
    EXPECT_EQ(second.PolygonCount(), first.PolygonCount());
    // A spot well away from the obstacle, to show that the loaded mesh answers queries and is not
    // merely non-empty.
    ASSERT_TRUE(second.FindNearest({-5, 0, -5}, {1, 1, 1}));

    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(12), s, folder, "map-Test", changed), NavMeshCache::Outcome::Built);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the mesh of the old geometry is dropped";
    EXPECT_EQ(Files(folder), 1);

    const std::string now = NavMeshCache::PathFor(folder, "map-Test", NavMeshCache::Checksum(Floor(12), s));
    {
        // Opening for both reading and writing keeps the contents. One byte at offset 40 is
        // overwritten and the length stays the same, so the loader has to notice changed content.
        std::fstream f(now, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f.put('\x5a');
    }
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(12), s, folder, "map-Test", repaired), NavMeshCache::Outcome::Built);
    EXPECT_FALSE(repaired.Empty());
    NavMesh again;
    // Loading now succeeds only if the rebuilt mesh has replaced the damaged file under the same
    // name.
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(12), s, folder, "map-Test", again), NavMeshCache::Outcome::Loaded);
}

TEST(NavMeshCache, NameThatIsAPathIsNotCachedAndNothingFailsWithoutWalkableGround) {
    testing::TempFolder temp("navcache");
    NavBuildSettings s;
    NavMesh mesh;
    // The refused name still yields a mesh; just the storing is skipped.
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, temp.path().string(), "../escape", mesh), NavMeshCache::Outcome::Built);
    EXPECT_EQ(Files(temp.path()), 0);
    EXPECT_FALSE(std::filesystem::exists(temp.path().parent_path() / "escape"));
    NavGeometry nothing;
    // An obstacle alone offers nothing to walk on, so the build fails and no file may be left.
    nothing.AddBox({0, 1, 0}, {1, 1, 1}, NavArea::Obstacle);
    NavMesh empty;
    EXPECT_EQ(NavMeshCache::LoadOrBuild(nothing, s, temp.path().string(), "none", empty), NavMeshCache::Outcome::Failed);
    EXPECT_EQ(Files(temp.path()), 0);
}

} // namespace
} // namespace platform
