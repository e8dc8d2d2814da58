/*
 * Exercises the navmesh cache against real files in temporary folders, with small box scenes as
 * input. Most tests call LoadOrBuild, then compare its outcome with what lies on disk, using
 * PathFor and Checksum to work out the file name the cache must have chosen. A closing call that
 * returns Loaded serves as proof that the build before it left a usable file. Log capture is used
 * where the warning itself matters.
 */
#include "platform/nav/internal/NavMeshCache.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/TempFolder.h"

#include <algorithm>

namespace platform {
namespace {

// The ground box is centred at y = -0.5 with half height 0.5, so its top lies at y = 0 and it
// reaches from -half to half in x and z. The obstacle stands on it, covering x 1 to 3, y 0 to 2
// and z -1 to 1. Changing half therefore gives different geometry with the same layout.
NavGeometry Floor(float half) {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {half, 0.5f, half}, NavArea::Walkable);
    g.AddBox({2, 1, 0}, {1, 1, 1}, NavArea::Obstacle);
    return g;
}

// Counts finished meshes only: a leftover ending in ".navmesh.tmp" has the extension ".tmp". The
// folder must exist, since this form of directory_iterator throws otherwise.
int Files(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".navmesh";
    return n;
}

TEST(NavMeshCache, ChecksumFollowsGeometryAndSettings) {
    NavBuildSettings s;
    const std::uint64_t base = NavMeshCache::Checksum(Floor(10), s);
    EXPECT_EQ(base, NavMeshCache::Checksum(Floor(10), s));
    EXPECT_NE(base, NavMeshCache::Checksum(Floor(11), s));
    // The floor stays the same here, so the extra obstacle alone has to change the sum.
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
    // The folder does not exist yet; LoadOrBuild creates it before saving.
    const std::string folder = (temp.path() / "navmesh").string();
    NavBuildSettings s;
    NavMesh first, second, changed, repaired;
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", first), NavMeshCache::Outcome::Built);
    const std::string path = NavMeshCache::PathFor(folder, "map-Test", NavMeshCache::Checksum(Floor(10), s));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", second), NavMeshCache::Outcome::Loaded);
    EXPECT_EQ(second.PolygonCount(), first.PolygonCount());
    // The reloaded mesh must answer queries too, not just match in polygon count. The point lies
    // on the floor, well away from the obstacle.
    ASSERT_TRUE(second.FindNearest({-5, 0, -5}, {1, 1, 1}));

    // New geometry gives a new checksum and so a new file name. After building, the cache removes
    // other ".navmesh" files starting with "map-Test-", which is why one file remains.
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(12), s, folder, "map-Test", changed), NavMeshCache::Outcome::Built);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the mesh of the old geometry is dropped";
    EXPECT_EQ(Files(folder), 1);

    const std::string now = NavMeshCache::PathFor(folder, "map-Test", NavMeshCache::Checksum(Floor(12), s));
    {
        // Opening for both reading and writing keeps the contents; writing alone would truncate
        // the file. One byte at offset 40 is overwritten and the length stays the same. The inner
        // scope closes the stream, so the change is on disk before the next load.
        std::fstream f(now, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f.put('\x5a');
    }
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(12), s, folder, "map-Test", repaired), NavMeshCache::Outcome::Built);
    EXPECT_FALSE(repaired.Empty());
    NavMesh again;
    // Shows that the rebuild also replaced the damaged file, not just the mesh in memory.
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(12), s, folder, "map-Test", again), NavMeshCache::Outcome::Loaded);
}

// Every cache file is sound on its own; only the checksum of the input in its header tells that a
// file copied under another map's name was built from other geometry (or other settings).
TEST(NavMeshCache, AFileBuiltFromOtherInputUnderThisNameIsRebuiltWithAWarning) {
    testing::TempFolder temp("navcache");
    const std::string folder = (temp.path() / "navmesh").string();
    NavBuildSettings s;
    NavBuildSettings narrow = s;
    narrow.agentRadius = 0.3f;
    const struct {
        const char* name;
        NavGeometry geometry;
        NavBuildSettings settings;
    } others[] = {{"other geometry", Floor(20), s}, {"other settings", Floor(10), narrow}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        // Each round needs an empty folder: the previous one left a file at path, and copy_file
        // without options fails when its target exists.
        std::filesystem::remove_all(folder);
        NavMesh foreign;
        ASSERT_EQ(NavMeshCache::LoadOrBuild(other.geometry, other.settings, folder, "map-Other", foreign),
                  NavMeshCache::Outcome::Built);
        // The name carries the checksum of Floor(10) with default settings while the copied
        // contents come from the other input. The lookup by name therefore succeeds, and only the
        // SourceChecksum comparison can reject the file.
        const std::string path = NavMeshCache::PathFor(folder, "map-Test", NavMeshCache::Checksum(Floor(10), s));
        std::filesystem::copy_file(
            NavMeshCache::PathFor(folder, "map-Other", NavMeshCache::Checksum(other.geometry, other.settings)), path);

        Log::StartCapture();
        NavMesh mesh;
        EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", mesh), NavMeshCache::Outcome::Built);
        EXPECT_TRUE(Log::CapturedContains(path + " was built from other geometry or settings")) << path;
        Log::StopCapture();
        // In the "other settings" round, a wrongly accepted mesh would report 0.3 here.
        EXPECT_FLOAT_EQ(mesh.Settings().agentRadius, s.agentRadius);
        // Floor(10) ends at 10, and the search box around 15 reaches down only to 14, so nothing
        // is found. The Floor(20) mesh would have ground there.
        EXPECT_FALSE(mesh.FindNearest({15, 0, 15}, {1, 1, 1})) << "the mesh reaches past this map's floor";
        NavMesh again;
        EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", again), NavMeshCache::Outcome::Loaded);
        EXPECT_EQ(again.SourceChecksum(), NavMeshCache::Checksum(Floor(10), s));
    }
}

// The cache folder is in the player's data folder: a named pipe under the cache's name must not hang
// the scene load, and a folder there is reported as one; either way the mesh is built.
TEST(NavMeshCache, APipeOrAFolderUnderTheCacheNameIsBuiltAroundWithoutBlocking) {
    testing::TempFolder temp("navcache");
    const std::string folder = (temp.path() / "navmesh").string();
    std::filesystem::create_directories(folder);
    NavBuildSettings s;
    const std::string path = NavMeshCache::PathFor(folder, "map-Test", NavMeshCache::Checksum(Floor(10), s));
    const std::filesystem::path pipe = temp.path() / "pipe";
    ASSERT_TRUE(testing::MakeFifo(pipe));
    // Each string both selects the case, by its first letter, and is the text the warning has to
    // contain.
    for (const char* kind : {"named pipe", "directory"}) {
        SCOPED_TRACE(kind);
        // Clears what the previous round left at path, so that the next pipe or folder can be
        // created there.
        std::filesystem::remove_all(path);
        if (kind[0] == 'n') {
            ASSERT_TRUE(testing::MakeFifo(path));
        } else {
            // A file cannot be renamed over a folder, so this round ends without a cached file.
            // The outcome is still Built, because the mesh in memory is complete.
            std::filesystem::create_directory(path);
        }
        Log::StartCapture();
        NavMesh mesh;
        // Starts as Failed so that a call that never finishes cannot pass for Built.
        NavMeshCache::Outcome outcome = NavMeshCache::Outcome::Failed;
        EXPECT_TRUE(testing::ReturnsWithoutBlocking(
            path, [&] { outcome = NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", mesh); }));
        EXPECT_EQ(outcome, NavMeshCache::Outcome::Built);
        EXPECT_FALSE(mesh.Empty());
        // Path and kind must appear in the same captured line; two separate warnings would not do.
        EXPECT_TRUE(std::any_of(Log::Captured().begin(), Log::Captured().end(),
                                [&](const std::string& line) {
                                    return line.find(path) != std::string::npos && line.find(kind) != std::string::npos;
                                }))
            << "no warning names " << path << " as a " << kind;
        Log::StopCapture();
    }
}

// The file is written beside and renamed: a pipe left under the temporary name is replaced, not
// written into (which would wait for a reader for good).
TEST(NavMeshCache, APipeUnderTheTemporaryNameDoesNotBlockTheSave) {
    testing::TempFolder temp("navcache");
    const std::string folder = (temp.path() / "navmesh").string();
    std::filesystem::create_directories(folder);
    NavBuildSettings s;
    const std::string path = NavMeshCache::PathFor(folder, "map-Test", NavMeshCache::Checksum(Floor(10), s));
    // Nothing stands at path itself, so the load is skipped and the first contact with the pipe
    // comes when saving.
    ASSERT_TRUE(testing::MakeFifo(path + ".tmp"));
    NavMesh mesh;
    NavMeshCache::Outcome outcome = NavMeshCache::Outcome::Failed;
    EXPECT_TRUE(testing::ReturnsWithoutBlocking(
        path + ".tmp", [&] { outcome = NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", mesh); }));
    EXPECT_EQ(outcome, NavMeshCache::Outcome::Built);
    // Loading succeeds only if a regular mesh file, not the pipe, was renamed into place.
    NavMesh again;
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, folder, "map-Test", again), NavMeshCache::Outcome::Loaded);
}

TEST(NavMeshCache, NameThatIsAPathIsNotCachedAndNothingFailsWithoutWalkableGround) {
    testing::TempFolder temp("navcache");
    NavBuildSettings s;
    NavMesh mesh;
    // The slash makes the name unfit for a file stem, so the mesh is built and returned without
    // touching the folder.
    EXPECT_EQ(NavMeshCache::LoadOrBuild(Floor(10), s, temp.path().string(), "../escape", mesh), NavMeshCache::Outcome::Built);
    EXPECT_EQ(Files(temp.path()), 0);
    EXPECT_FALSE(std::filesystem::exists(temp.path().parent_path() / "escape"));
    // An obstacle alone offers no ground to walk on, so the build fails. The name "none" is a
    // valid stem, so Failed comes from the geometry, and LoadOrBuild returns before it writes
    // anything.
    NavGeometry nothing;
    nothing.AddBox({0, 1, 0}, {1, 1, 1}, NavArea::Obstacle);
    NavMesh empty;
    EXPECT_EQ(NavMeshCache::LoadOrBuild(nothing, s, temp.path().string(), "none", empty), NavMeshCache::Outcome::Failed);
    EXPECT_EQ(Files(temp.path()), 0);
}

} // namespace
} // namespace platform
