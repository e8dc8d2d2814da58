/*
 * Walks agents over one small navmesh and checks routes, timing, stopping, handles and refused
 * positions. The fixture builds the mesh once for the suite, and each test makes its own NavCrowd
 * on it, so no agent carries over. Most tests set a destination, step the crowd at a fixed 30 Hz
 * until HasPath turns false, then compare positions on the ground plane.
 */
#include "platform/nav/internal/NavCrowd.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "platform/nav/internal/NavMesh.h"

namespace platform {
namespace {

constexpr float kDt = 1.0f / 30.0f;

// Mesh heights sit within a voxel of the surface; positions are compared on the ground plane.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// 20x20 floor (top at y = 0) with a 2x12 wall across the middle and a walled-off pen in a corner.
class NavCrowdTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    NavGeometry g;
    g.AddBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, NavArea::Walkable);
    // Spans x -1 to 1 and z -6 to 6 on a floor that reaches 10, so there is a way round at both
    // ends.
    g.AddBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 6.0f}, NavArea::Obstacle);
    // Pen around (8, 8): walls on its two open sides.
    g.AddBox({6.5f, 1.0f, 8.0f}, {0.25f, 1.0f, 2.0f}, NavArea::Obstacle);
    // The floor's own edges close the pen's other two sides.
    g.AddBox({8.0f, 1.0f, 6.5f}, {2.0f, 1.0f, 0.25f}, NavArea::Obstacle);
    NavBuildSettings s;
    s.agentRadius = 0.4f;
    s.agentHeight = 1.8f;
    // With cellSize left at 0 the cells are 0.4 / 2 = 0.2 wide, so a tile covers 12.8 units and
    // the 20-unit floor needs several, which makes paths cross tile borders.
    s.tileSize = 64;
    mesh = new NavMesh();
    ASSERT_TRUE(mesh->Build(g, s)) << mesh->Error();
  }
  static void TearDownTestSuite() {
    delete mesh;
    mesh = nullptr;
  }

  // At acceleration 20 the default 1.5 is reached in 0.075 s, so most tests see nearly constant
  // speed.
  static NavAgentParams Walker(float speed = 1.5f) {
    NavAgentParams p;
    p.radius = 0.4f;
    p.speed = speed;
    p.acceleration = 20.0f;
    return p;
  }

  // Steps until the agent has no path or maxSeconds pass; returns the time taken.
  float RunUntilArrived(NavCrowd& crowd, NavAgentId id, float maxSeconds, std::vector<glm::vec3>* trail = nullptr) {
    float t = 0.0f;
    // The time limit turns a stuck agent into a failed check instead of an endless loop.
    while (crowd.HasPath(id) && t < maxSeconds) {
      crowd.Update(kDt);
      t += kDt;
      if (trail) trail->push_back(crowd.Position(id));
    }
    return t;
  }

  static NavMesh* mesh;
};
NavMesh* NavCrowdTest::mesh = nullptr;

TEST_F(NavCrowdTest, WalksAroundTheObstacleAndStopsAtTheDestination) {
  NavCrowd crowd(*mesh);
  const NavAgentId id = crowd.AddAgent({-6.0f, 0.0f, 0.0f}, Walker());
  ASSERT_TRUE(id.IsValid());
  // The straight line from the start runs through the wall, so arriving proves a detour.
  const glm::vec3 goal(6.0f, 0.0f, 0.0f);
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  EXPECT_TRUE(crowd.HasPath(id));
  EXPECT_FALSE(crowd.PathPartial(id));
  std::vector<glm::vec3> trail;
  RunUntilArrived(crowd, id, 60.0f, &trail);
  EXPECT_FALSE(crowd.HasPath(id));
  EXPECT_LT(Flat(crowd.Position(id), goal), 0.05f);
  // Exact comparison works because arriving assigns zero instead of slowing towards it.
  EXPECT_EQ(crowd.Velocity(id), glm::vec3(0.0f));
  // Clearance from the wall (half extents 1 x 6): the agent radius, less the mesh's outline tolerance.
  float closest = 1e9f;
  for (const glm::vec3& p : trail) {
    // Distance from a point to a rectangle, clamped per axis: (1.4, 3) gives (0.4, 0), so 0.4; a
    // point inside gives 0.
    const glm::vec2 out = glm::max(glm::abs(glm::vec2(p.x, p.z)) - glm::vec2(1.0f, 6.0f), glm::vec2(0.0f));
    closest = std::min(closest, glm::length(out));
  }
  EXPECT_GT(closest, 0.15f);
  // Stays put once there.
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  EXPECT_LT(Flat(crowd.Position(id), goal), 0.05f);
}

TEST_F(NavCrowdTest, ArrivesInTheTimeItsSpeedAllows) {
  struct Case { float speed; float acceleration; };
  for (const Case c : {Case{1.5f, 20.0f}, Case{3.5f, 8.0f}, Case{6.0f, 60.0f}}) {
    SCOPED_TRACE(c.speed);
    NavCrowd crowd(*mesh);
    NavAgentParams p = Walker(c.speed);
    p.acceleration = c.acceleration;
    const NavAgentId id = crowd.AddAgent({-6.0f, 0.0f, -8.0f}, p);
    ASSERT_TRUE(crowd.SetDestination(id, {-6.0f, 0.0f, 8.0f}));
    // Read before the first update, while the whole route is still ahead.
    const float length = crowd.RemainingDistance(id);
    EXPECT_NEAR(length, 16.0f, 0.05f);
    const float t = RunUntilArrived(crowd, id, 60.0f);
    // Cruise time plus the time lost speeding up and braking (v/a each half).
    const float expected = length / c.speed + c.speed / c.acceleration;
    // The two extra frames allow for time being counted in whole steps.
    EXPECT_NEAR(t, expected, 0.05f * expected + 2 * kDt);
  }
}

TEST_F(NavCrowdTest, AgentsAwayFromTheMeshAreNotPlaced) {
  NavCrowd crowd(*mesh);
  const glm::vec3 offMesh[] = {
      {20.0f, 0.0f, 0.0f},  // beyond the floor's edge
      {0.0f, 6.0f, 9.0f},   // high above the floor
      {0.0f, 0.0f, 0.0f},   // inside the wall
      {0.0f, 2.0f, 0.0f},   // on the wall's top
  };
  for (const glm::vec3& p : offMesh) {
      EXPECT_FALSE(crowd.AddAgent(p, Walker()).IsValid()) << p.x << "," << p.y << "," << p.z;
      const auto near = mesh->FindNearest(p, {0.5f, 1.0f, 0.5f});
      // The message is evaluated only if the check fails, which is when near holds a value to
      // print.
      EXPECT_FALSE(near.has_value()) << near->x << "," << near->y << "," << near->z;
  }
  EXPECT_EQ(crowd.AgentCount(), 0);
  // Near the mesh it snaps onto it.
  const NavAgentId id = crowd.AddAgent({-5.0f, 0.6f, 2.0f}, Walker());
  ASSERT_TRUE(id.IsValid());
  EXPECT_NEAR(crowd.Position(id).y, 0.0f, 0.15f);
  // A goal 20 units past the floor's edge is refused, and the agent must not be left with a path.
  EXPECT_FALSE(crowd.SetDestination(id, {30.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(crowd.HasPath(id));
}

TEST_F(NavCrowdTest, StopHaltsAndResumeWalksOnWithTheSamePath) {
  NavCrowd crowd(*mesh);
  const NavAgentId id = crowd.AddAgent({-6.0f, 0.0f, -8.0f}, Walker());
  ASSERT_TRUE(crowd.SetDestination(id, {-6.0f, 0.0f, 8.0f}));
  // One second of walking, so the agent is stopped in mid-route with distance left to compare.
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  crowd.Stop(id);
  EXPECT_TRUE(crowd.IsStopped(id));
  const glm::vec3 held = crowd.Position(id);
  const float remaining = crowd.RemainingDistance(id);
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  // Exact, since a stopped agent is skipped before any movement is computed.
  EXPECT_EQ(crowd.Position(id), held);
  EXPECT_TRUE(crowd.HasPath(id));
  EXPECT_FLOAT_EQ(crowd.RemainingDistance(id), remaining);
  crowd.Resume(id);
  EXPECT_FALSE(crowd.IsStopped(id));
  RunUntilArrived(crowd, id, 30.0f);
  EXPECT_LT(Flat(crowd.Position(id), glm::vec3(-6.0f, 0.0f, 8.0f)), 0.05f);
}

TEST_F(NavCrowdTest, SpeedAndStoppingDistanceTakeEffect) {
  NavCrowd crowd(*mesh);
  NavAgentParams p = Walker(1.0f);
  p.stoppingDistance = 1.0f;
  const NavAgentId id = crowd.AddAgent({-6.0f, 0.0f, -8.0f}, p);
  ASSERT_TRUE(crowd.SetDestination(id, {-6.0f, 0.0f, 8.0f}));
  for (int i = 0; i < 60; ++i) crowd.Update(kDt);
  // Speed is worked out from the distance really moved, hence a small tolerance.
  EXPECT_NEAR(glm::length(crowd.Velocity(id)), 1.0f, 1e-3f);
  crowd.SetSpeed(id, 4.0f);
  crowd.SetAcceleration(id, 40.0f);
  // One second at about 4 leaves roughly 10 of the 16 units. Braking from 4 at 40 takes just 16 /
  // 80 = 0.2, so the agent is still cruising when measured.
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  EXPECT_NEAR(glm::length(crowd.Velocity(id)), 4.0f, 1e-3f);
  EXPECT_FLOAT_EQ(crowd.Params(id).acceleration, 40.0f);
  RunUntilArrived(crowd, id, 30.0f);
  // Arrival means reaching the stopping distance, so the agent rests 1 unit short of the goal.
  EXPECT_NEAR(Flat(crowd.Position(id), glm::vec3(-6.0f, 0.0f, 8.0f)), 1.0f, 0.05f);
}

TEST_F(NavCrowdTest, UnreachableDestinationEndsAtTheClosestPoint) {
  NavCrowd crowd(*mesh);
  const NavAgentId id = crowd.AddAgent({-6.0f, 0.0f, -8.0f}, Walker(4.0f));
  ASSERT_TRUE(crowd.SetDestination(id, {8.5f, 0.0f, 8.5f})); // inside the pen
  EXPECT_TRUE(crowd.PathPartial(id));
  // Must be read while the path exists: after arrival Destination returns the agent's own
  // position, and the last check would pass wherever it stopped.
  const glm::vec3 end = crowd.Destination(id);
  EXPECT_TRUE(end.x < 6.5f || end.z < 6.5f) << "the path end lies outside the pen";
  RunUntilArrived(crowd, id, 60.0f);
  EXPECT_FALSE(crowd.HasPath(id));
  EXPECT_LT(Flat(crowd.Position(id), end), 0.05f);
}

TEST_F(NavCrowdTest, HandlesGoStaleWhenAgentsLeave) {
  NavCrowd crowd(*mesh, NavCrowdSettings{.maxAgents = 2});
  const NavAgentId a = crowd.AddAgent({-6.0f, 0.0f, -8.0f}, Walker());
  const NavAgentId b = crowd.AddAgent({-6.0f, 0.0f, 8.0f}, Walker());
  EXPECT_FALSE(crowd.AddAgent({-6.0f, 0.0f, 0.0f}, Walker()).IsValid()) << "crowd is full";
  // Gives b a route before a is removed, so the removal moves an agent with live state within the
  // update list.
  ASSERT_TRUE(crowd.SetDestination(b, {-6.0f, 0.0f, 4.0f}));
  crowd.RemoveAgent(a);
  EXPECT_FALSE(crowd.Contains(a));
  EXPECT_FALSE(crowd.SetDestination(a, {0, 0, 0}));
  const NavAgentId c = crowd.AddAgent({-4.0f, 0.0f, -8.0f}, Walker());
  ASSERT_TRUE(c.IsValid());
  // The freed slot is reused under a new generation: equal index, different handle.
  EXPECT_EQ(c.index, a.index);
  EXPECT_NE(c, a);
  EXPECT_FALSE(crowd.Contains(a));
  // The survivor keeps its state across the slot shuffle.
  RunUntilArrived(crowd, b, 10.0f);
  EXPECT_LT(Flat(crowd.Position(b), glm::vec3(-6.0f, 0.0f, 4.0f)), 0.05f);
  // c was never given a destination, so the updates that moved b must leave it in place.
  EXPECT_LT(Flat(crowd.Position(c), glm::vec3(-4.0f, 0.0f, -8.0f)), 0.05f);
  EXPECT_TRUE(crowd.Warp(c, {4.0f, 0.0f, -8.0f}));
  EXPECT_LT(Flat(crowd.Position(c), glm::vec3(4.0f, 0.0f, -8.0f)), 0.05f);
  EXPECT_FALSE(crowd.Warp(c, {40.0f, 0.0f, -8.0f}));
}

TEST_F(NavCrowdTest, RoutesLongerThanOneCorridorAreWalkedInParts) {
  // The smallest corridor the constructor allows, so the route has to be planned again at the end
  // of each part.
  NavCrowd crowd(*mesh, NavCrowdSettings{.maxPathPolygons = 2});
  const NavAgentId id = crowd.AddAgent({-8.0f, 0.0f, -8.0f}, Walker(4.0f));
  const glm::vec3 goal(8.0f, 0.0f, -2.0f);
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  EXPECT_TRUE(crowd.PathPartial(id)) << "the first corridor ends short of the goal";
  const NavPath whole = mesh->FindPath({-8.0f, 0.0f, -8.0f}, goal);
  // Shows the goal can be reached, so the partial path above comes from the corridor's size and
  // not from the mesh.
  ASSERT_TRUE(whole.complete);
  RunUntilArrived(crowd, id, 60.0f);
  EXPECT_FALSE(crowd.HasPath(id));
  // Passes only if each truncated part is followed by a new plan toward the original goal.
  EXPECT_LT(Flat(crowd.Position(id), goal), 0.05f);
}

TEST_F(NavCrowdTest, CrowdOnAnEmptyMeshPlacesNobody) {
  NavMesh empty;
  NavCrowd crowd(empty);
  EXPECT_FALSE(crowd.AddAgent({0, 0, 0}, Walker()).IsValid());
  // Has no expectation of its own; it has to return normally with no mesh and no agents.
  crowd.Update(kDt);
}

} // namespace
} // namespace platform
