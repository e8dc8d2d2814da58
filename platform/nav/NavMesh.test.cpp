/*
 * Builds small levels out of boxes and ramps and checks the resulting navmesh through its public
 * queries, mostly by whether a path reaches its target. The first group covers how areas and agent
 * settings shape the mesh and how an unusable level fails. The fixture at the end bakes one level
 * and checks that saved bytes restore identical paths and that damaged bytes are refused.
 */
#include "platform/nav/internal/NavMesh.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <cstring>

#include <DetourNavMesh.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Only the agent and the tile size are fixed here; the other settings keep their defaults. Small
// tiles make even the 20-wide floor span several of them.
NavBuildSettings AgentSettings() {
  NavBuildSettings s;
  s.agentRadius = 0.4f;
  s.agentHeight = 1.8f;
  s.agentMaxClimb = 0.4f;
  s.agentMaxSlope = 45.0f;
  s.tileSize = 64;
  return s;
}

// A 20x20 floor whose top is at y = 0.
void AddFloor(NavGeometry& g, float half = 10.0f) {
  g.AddBox({0.0f, -0.5f, 0.0f}, {half, 0.5f, half}, NavArea::Walkable);
}

// Tests 201 evenly spaced points along the segment, from above only, as y is ignored. Points
// exactly on the border do not count as hits.
bool SegmentHitsBox(glm::vec3 a, glm::vec3 b, glm::vec3 bmin, glm::vec3 bmax) {
  for (int i = 0; i <= 200; ++i) {
    const glm::vec3 p = a + (b - a) * (i / 200.0f);
    if (p.x > bmin.x && p.x < bmax.x && p.z > bmin.z && p.z < bmax.z) return true;
  }
  return false;
}

float PathLength(const NavPath& p) {
  float len = 0.0f;
  for (std::size_t i = 1; i < p.corners.size(); ++i) len += glm::distance(p.corners[i - 1], p.corners[i]);
  return len;
}

TEST(NavMeshTest, PathGoesAroundAnObstacle) {
  NavGeometry g;
  AddFloor(g);
  g.AddBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 6.0f}, NavArea::Obstacle);
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(g, AgentSettings())) << mesh.Error();
  // With a single tile, faults in linking neighbouring tiles would go unnoticed.
  EXPECT_GT(mesh.TileCount(), 1);

  const glm::vec3 from(-6.0f, 0.0f, 0.0f), to(6.0f, 0.0f, 0.0f);
  const NavPath path = mesh.FindPath(from, to);
  ASSERT_TRUE(path.complete);
  // A straight path has two corners, so a detour needs at least one more.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, from.x, 0.05f);
  EXPECT_NEAR(path.corners.back().x, to.x, 0.05f);
  // The wall is 1 by 6 in half extents, and the box tested is 0.2 larger. That is less than the
  // agent's radius of 0.4, which leaves slack for voxel rounding and simplified edges.
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_FALSE(SegmentHitsBox(path.corners[i - 1], path.corners[i], {-1.2f, 0, -6.2f}, {1.2f, 0, 6.2f}))
        << "segment " << i << " cuts through the obstacle and its clearance";
  // Around the 12-long wall: at least the detour to its ends.
  EXPECT_GT(PathLength(path), 2.0f * std::sqrt(6.0f * 6.0f + 6.0f * 6.0f) - 0.5f);
}

TEST(NavMeshTest, BoxTopsAreWalkableOnlyWhenMarked) {
  struct Case { NavArea area; bool topWalkable; };
  for (const Case c : {Case{NavArea::Obstacle, false}, Case{NavArea::Walkable, true}}) {
    NavGeometry g;
    AddFloor(g);
    g.AddBox({0.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 3.0f}, c.area); // top at y = 1
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g, AgentSettings())) << mesh.Error();
    // The search reaches from 0.7 to 1.3 in height, so the floor at 0 cannot be mistaken for the
    // top of the box.
    const auto top = mesh.FindNearest({0.0f, 1.0f, 0.0f}, {0.5f, 0.3f, 0.5f});
    EXPECT_EQ(top.has_value(), c.topWalkable) << static_cast<int>(c.area);
    if (top) {
      EXPECT_NEAR(top->y, 1.0f, 0.15f);
    }
    // The floor under the box is covered either way, and the floor beside it stays walkable.
    EXPECT_FALSE(mesh.FindNearest({0.0f, 0.0f, 0.0f}, {0.5f, 0.3f, 0.5f}).has_value());
    EXPECT_TRUE(mesh.FindNearest({6.0f, 0.0f, 0.0f}, {0.5f, 0.3f, 0.5f}).has_value());
  }
}

TEST(NavMeshTest, AgentSettingsDecideWhatIsWalkable) {
  struct Case {
    const char* name;
    void (*addGeometry)(NavGeometry&);
    void (*tune)(NavBuildSettings&);
    glm::vec3 from, to;
    bool reachable;
  };
  auto ramp = [](NavGeometry& g, float degrees) {
    // A ramp rising along +x from the floor's edge at x = 5.
    const float len = 4.0f, rise = len * std::tan(glm::radians(degrees));
    // The vertex order makes both normals point up. At 20 degrees the ramp is 1.09 high at x = 8,
    // within the 0.3 search range of the target at 0.9.
    g.AddTriangle({5, 0, -2}, {5, 0, 2}, {5 + len, rise, 2}, NavArea::Walkable);
    g.AddTriangle({5, 0, -2}, {5 + len, rise, 2}, {5 + len, rise, -2}, NavArea::Walkable);
  };
  // The numbers lie on either side of the agent's limits. Steps of 0.3 and 0.6 face a climb of
  // 0.4, or 0.7 in the tuned case. The ceiling's underside is at 1.5 - 0.25 = 1.25, too low for a
  // height of 1.8 but enough for 1.0.
  const Case cases[] = {
      {"gentle ramp", [](NavGeometry& g) { AddFloor(g, 5); }, [](NavBuildSettings&) {}, {0, 0, 0}, {8, 0.9f, 0}, true},
      {"steep ramp", [](NavGeometry& g) { AddFloor(g, 5); }, [](NavBuildSettings&) {}, {0, 0, 0}, {8, 3.5f, 0}, false},
      {"low step", [](NavGeometry& g) { AddFloor(g); g.AddBox({5, 0.15f, 0}, {3, 0.15f, 9}, NavArea::Walkable); },
       [](NavBuildSettings&) {}, {-5, 0, 0}, {5, 0.3f, 0}, true},
      {"high step", [](NavGeometry& g) { AddFloor(g); g.AddBox({5, 0.3f, 0}, {3, 0.3f, 9}, NavArea::Walkable); },
       [](NavBuildSettings&) {}, {-5, 0, 0}, {5, 0.6f, 0}, false},
      {"high step, big climb", [](NavGeometry& g) { AddFloor(g); g.AddBox({5, 0.3f, 0}, {3, 0.3f, 9}, NavArea::Walkable); },
       [](NavBuildSettings& s) { s.agentMaxClimb = 0.7f; }, {-5, 0, 0}, {5, 0.6f, 0}, true},
      {"low ceiling", [](NavGeometry& g) { AddFloor(g); g.AddBox({0, 1.5f, 0}, {3, 0.25f, 10}, NavArea::Obstacle); },
       [](NavBuildSettings&) {}, {-6, 0, 0}, {0, 0, 0}, false},
      {"low ceiling, short agent", [](NavGeometry& g) { AddFloor(g); g.AddBox({0, 1.5f, 0}, {3, 0.25f, 10}, NavArea::Obstacle); },
       [](NavBuildSettings& s) { s.agentHeight = 1.0f; }, {-6, 0, 0}, {0, 0, 0}, true},
      {"1.2 gap, thin agent", [](NavGeometry& g) {
         // The boxes end at z = -0.6 and 0.6. An agent of radius 0.4 is 0.8 wide and fits through;
         // one of radius 0.8 is 1.6 wide and does not.
         AddFloor(g);
         g.AddBox({0, 1, -5.6f}, {1, 1, 5}, NavArea::Obstacle);
         g.AddBox({0, 1, 5.6f}, {1, 1, 5}, NavArea::Obstacle);
       }, [](NavBuildSettings& s) { s.agentRadius = 0.4f; }, {-5, 0, 0}, {5, 0, 0}, true},
      {"1.2 gap, wide agent", [](NavGeometry& g) {
         AddFloor(g);
         g.AddBox({0, 1, -5.6f}, {1, 1, 5}, NavArea::Obstacle);
         g.AddBox({0, 1, 5.6f}, {1, 1, 5}, NavArea::Obstacle);
       }, [](NavBuildSettings& s) { s.agentRadius = 0.8f; }, {-5, 0, 0}, {5, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavGeometry g;
    c.addGeometry(g);
    // The table holds plain function pointers, whose lambdas cannot capture the local ramp, so the
    // ramps are added here by case name.
    if (std::string(c.name) == "gentle ramp") ramp(g, 20.0f);
    if (std::string(c.name) == "steep ramp") ramp(g, 60.0f);
    NavBuildSettings s = AgentSettings();
    c.tune(s);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(g, s)) << mesh.Error();
    const NavPath path = mesh.FindPath(c.from, c.to, {0.3f, 0.3f, 0.3f});
    // A complete path alone is not enough, since its end was snapped to the mesh; it must also
    // finish close to the requested target.
    const bool reached = path.complete && !path.corners.empty() &&
                         glm::distance(path.corners.back(), c.to) < 0.5f;
    EXPECT_EQ(reached, c.reachable);
  }
}

TEST(NavMeshTest, BuildFailsWithoutWalkableSurface) {
  NavMesh mesh;
  EXPECT_FALSE(mesh.Build(NavGeometry{}, AgentSettings()));
  NavGeometry onlyObstacles;
  // The top of this box is flat enough to walk on, so only its area keeps it from becoming floor.
  onlyObstacles.AddBox({0, 0, 0}, {5, 1, 5}, NavArea::Obstacle);
  EXPECT_FALSE(mesh.Build(onlyObstacles, AgentSettings()));
  // After a failed Build the object must still answer queries, with nothing found.
  EXPECT_TRUE(mesh.Empty());
  EXPECT_FALSE(mesh.Error().empty());
  EXPECT_FALSE(mesh.FindNearest({0, 0, 0}, {1, 1, 1}).has_value());
  EXPECT_TRUE(mesh.FindPath({0, 0, 0}, {1, 0, 1}).corners.empty());
}

class NavMeshFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    NavGeometry g;
    AddFloor(g);
    g.AddBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 6.0f}, NavArea::Obstacle);
    ASSERT_TRUE(baked.Build(g, AgentSettings())) << baked.Error();
    path = std::filesystem::temp_directory_path() /
           ("navmesh_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".bin");
  }
  // Not every test writes the file; removing a missing one merely returns false.
  void TearDown() override { std::filesystem::remove(path); }

  NavMesh baked;
  std::filesystem::path path;
};

TEST_F(NavMeshFileTest, SavedMeshLoadsWithTheSamePaths) {
  ASSERT_TRUE(baked.Save(path.string())) << baked.Error();
  NavMesh loaded;
  ASSERT_TRUE(loaded.Load(path.string())) << loaded.Error();
  EXPECT_EQ(loaded.TileCount(), baked.TileCount());
  EXPECT_EQ(loaded.PolygonCount(), baked.PolygonCount());
  EXPECT_FLOAT_EQ(loaded.Settings().agentRadius, 0.4f);
  const NavPath a = baked.FindPath({-6, 0, 0}, {6, 0, 0});
  const NavPath b = loaded.FindPath({-6, 0, 0}, {6, 0, 0});
  ASSERT_EQ(a.corners.size(), b.corners.size());
  // Exact equality is intended: tiles are stored byte for byte, so the same query has to give the
  // same corners.
  for (std::size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
}

TEST_F(NavMeshFileTest, DamagedFilesAreRejected) {
  const std::vector<std::uint8_t> good = baked.Serialize();
  // Rewrites the trailing checksum so that only the structural checks stand between the bytes and Detour.
  auto reseal = [](std::vector<std::uint8_t> b) {
    // Must repeat the start value and multiplier of Fnv1a in NavMesh.cpp, or the resealed cases
    // would stop at the checksum and prove nothing about the later checks.
    std::uint64_t h = 1469598103934665603ull;
    // The last 8 bytes hold the checksum itself. Adding to i, rather than subtracting from the
    // size, avoids wrapping on short input.
    for (std::size_t i = 0; i + 8 < b.size(); ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
    std::memcpy(b.data() + b.size() - 8, &h, 8);
    return b;
  };
  // Comes to 104 bytes and follows the order in which Serialize writes, so a new setting or header
  // field shifts it.
  const std::size_t firstTile = 4 + 4 + 8 + 13 * 4 + 28 + 4 + 4; // header, settings, grid, count, tile size
  struct Case { const char* name; std::vector<std::uint8_t> bytes; };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)});
  auto flipped = good;
  // Not resealed, so this case exercises the checksum itself.
  flipped[good.size() / 2] ^= 0x40;
  cases.push_back({"flipped byte", flipped});
  auto magic = good;
  magic[0] = 'X';
  cases.push_back({"wrong magic", reseal(magic)});
  auto counts = good;
  counts[firstTile + 8 * 4 + 4] = 0x7f; // tile header: polygon count
  cases.push_back({"tile counts", reseal(counts)});
  // First polygon's first vertex index, pointed past the vertex array.
  dtMeshHeader header;
  std::memcpy(&header, good.data() + firstTile, sizeof(header));
  // Polygons follow the tile header and the vertices of 12 bytes each, both rounded up to 4 bytes
  // as in ValidTileData.
  const std::size_t poly0 = firstTile + ((sizeof(dtMeshHeader) + 3) & ~3u) + ((12u * header.vertCount + 3) & ~3u);
  auto index = good;
  const std::uint16_t badVertex = 0xfff0;
  std::memcpy(index.data() + poly0 + offsetof(dtPoly, verts), &badVertex, 2);
  cases.push_back({"polygon vertex index", reseal(index)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMesh mesh;
    EXPECT_FALSE(mesh.Deserialize(c.bytes));
    EXPECT_TRUE(mesh.Empty());
    EXPECT_FALSE(mesh.Error().empty());
  }
  NavMesh mesh;
  // The control case: untouched bytes pass after resealing, so the rejections above come from the
  // damage and not from reseal.
  EXPECT_TRUE(mesh.Deserialize(reseal(good))) << mesh.Error();
  EXPECT_FALSE(mesh.Load((path.string() + ".missing")));
  EXPECT_NE(mesh.Error().find("no such file"), std::string::npos) << mesh.Error();
}

} // namespace
} // namespace platform
