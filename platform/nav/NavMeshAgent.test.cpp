/*
 * Tests agents walking on a real navmesh through the engine's own frame loop. Each test loads a
 * small level, lets the navigation system build or read its mesh during the load, then steps fixed
 * frames and compares object transforms with times and places worked out by hand. Loading must
 * come first, because agents get their place in the crowd only once a mesh exists. Most numbers
 * follow from the shared level: floor top at y = 0, wall from x -1 to 1 and z -6 to 6, agent
 * radius 0.4.
 */
#include "platform/nav/NavMeshAgent.h"

#include <filesystem>
#include <fstream>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Every frame advances by this fixed unscaled step, so 30 frames are one second at time scale 1.
constexpr float kDt = 1.0f / 30.0f;

// Ignores height: goals lie on the floor at y = 0 while a walker's origin rides about 0.9 above
// it, so a 3D distance would never come near zero.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A 20x20 floor with a 2x12 wall across its middle.
void BuildLevel(Scene& s, const std::string& bakedFile = "") {
    NavMeshSurface& surface = s.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    // The mesh keeps this far from obstacles, so the wall's corners for a path lie near x = ±1.4,
    // z = ±6.4 rather than ±1 and ±6.
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.8f;
    // Counted in cells. With the default cell of half the radius, 0.2, a tile is 12.8 units wide,
    // so the 20-unit floor needs more than one tile and paths cross tile borders.
    surface.tileSize = 64;
    surface.bakedFile = bakedFile;
    Object& floor = s.CreateObject("Floor");
    // Half the box's height below zero, which puts the walkable top exactly at y = 0.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
    floor.AddComponent<NavGeometryMark>().area = NavArea::Walkable;
    Object& wall = s.CreateObject("Wall");
    wall.transform().SetPosition({0.0f, 1.0f, 0.0f});
    wall.transform().SetLocalScale({2.0f, 2.0f, 12.0f});
    wall.AddComponent<BoxCollider>(); // unit box scaled by the transform
    wall.AddComponent<NavGeometryMark>();
}

// Walkers have the radius the level's mesh is built for. An `at` with y = 0.9 puts the feet on the
// floor, since 0.9 - baseOffset = 0.
Object& AddWalker(Scene& s, const std::string& name, glm::vec3 at) {
    Object& o = s.CreateObject(name);
    o.transform().SetPosition(at);
    NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
    // Together with the acceleration this gives full speed after 2 / 40 = 0.05 s, which the timing
    // checks below count on.
    a.speed = 2.0f;
    a.acceleration = 40.0f;
    a.radius = 0.4f;
    a.baseOffset = 0.9f; // object origin at the capsule's middle
    return o;
}

// Shared steps for the tests. GoogleTest makes a new fixture object for each test, so the reset
// member is constructed and destroyed around every one of them.
class NavMeshAgentTest : public ::testing::Test {
protected:
    // Replaces the build list with a single scene and loads it at once. Tests look up agents
    // straight afterwards without running a frame, and a test may call this again to swap levels.
    void Load(std::function<void(Scene&)> build) {
        Engine::Get().SetBuildList({{"Level", std::move(build)}});
        Engine::Get().LoadSceneNow(0);
    }
    // Runs frames until the agent has no path, at most maxSeconds; returns the scaled time taken.
    float Walk(NavMeshAgent& agent, float maxSeconds) {
        float t = 0.0f;
        // The limit counts scaled time, so the time scale must be above zero here or t would not
        // grow. An agent without a path returns 0 at once.
        while (agent.hasPath() && t < maxSeconds) {
            Engine::Get().Frame(kDt);
            t += Time::deltaTime();
        }
        return t;
    }
    // The name must belong to an object that carries an agent, since both lookups are dereferenced
    // directly.
    NavMeshAgent& Agent(const char* name) { return *Find(name)->GetComponent<NavMeshAgent>(); }

    platform::testing::EngineFixtureReset reset;
};

TEST_F(NavMeshAgentTest, WalksItsObjectAroundTheWallInTheTimeItsSpeedAllows) {
    Load([](Scene& s) {
        BuildLevel(s);
        AddWalker(s, "Walker", {-6.0f, 0.9f, 0.0f});
    });
    NavMeshAgent& agent = Agent("Walker");
    ASSERT_TRUE(agent.isOnNavMesh());
    const glm::vec3 goal(6.0f, 0.0f, 0.0f);
    ASSERT_TRUE(agent.SetDestination(goal));
    // Read before the first frame, while it is still the whole path. Around a corner it is about
    // 7.9 + 2.8 + 7.9 = 18.6 units, against 12 straight through the wall.
    const float length = agent.remainingDistance();
    EXPECT_GT(length, 12.0f + 2.0f) << "the path must bend around the wall";

    // The limit of 60 s only ends a walk that never arrives; the expected time is a little over 9
    // s.
    float t = 0.0f, sideZ = 0.0f;
    while (agent.hasPath() && t < 60.0f) {
        Engine::Get().Frame(kDt);
        t += Time::deltaTime();
        const glm::vec3 q = agent.transform().position();
        if (std::abs(q.x) < 1.0f) {
            // The wall ends at z = 6 and the mesh near 6.4; 6.2 leaves some slack for cutting the
            // corner while still keeping the agent's centre outside the wall.
            EXPECT_GT(std::abs(q.z), 6.2f) << "crossed the wall's line inside the wall";
            // The level is symmetric, so either way round is equally short. The side taken decides
            // which direction the last leg has.
            sideZ = q.z;
        }
    }
    const glm::vec3 p = agent.transform().position();
    EXPECT_LT(Flat(p, goal), 0.05f);
    EXPECT_NEAR(p.y, 0.9f, 0.15f) << "the object rides baseOffset above the mesh";
    // Speeding up and braking each lose speed / (2 * acceleration) against a constant pace,
    // together 2 / 40 = 0.05 s. A path of 18.6 units then takes about 9.3 + 0.05 s.
    const float expected = length / agent.speed + agent.speed / agent.acceleration;
    EXPECT_NEAR(t, expected, 0.05f * expected + 2 * kDt);
    // Faces its last leg, from the wall's end toward the goal, and stays put.
    const glm::vec3 lastLeg = glm::normalize(glm::vec3(6.0f - 1.4f, 0.0f, -std::copysign(6.4f, sideZ)));
    // A dot product of 0.95 allows about 18 degrees between the facing and the last leg.
    EXPECT_GT(glm::dot(agent.transform().forward(), lastLeg), 0.95f);
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(kDt);
    // Compared exactly: an agent that has arrived must not creep even by a rounding step.
    EXPECT_EQ(agent.transform().position(), p);
}

TEST_F(NavMeshAgentTest, AgentsAwayFromTheMeshAreNotOnIt) {
    Load([](Scene& s) {
        BuildLevel(s);
        // The floor ends at x = 10, so this one has no ground below it.
        AddWalker(s, "Outside", {25.0f, 0.9f, 0.0f});
        // Feet at 2.9 - 0.9 = 2, right on the wall's top face, which must not become walkable
        // ground.
        AddWalker(s, "OnWallTop", {0.0f, 2.9f, 0.0f});
        // Above good floor, but with its feet at 7.1, too far up to be snapped down.
        AddWalker(s, "High", {-6.0f, 8.0f, 0.0f});
        // The control: it shows that the level does have a mesh and that the other three fail
        // because of where they stand.
        AddWalker(s, "Placed", {-6.0f, 0.9f, 3.0f});
    });
    for (const char* name : {"Outside", "OnWallTop", "High"}) {
        SCOPED_TRACE(name);
        NavMeshAgent& a = Agent(name);
        EXPECT_FALSE(a.isOnNavMesh());
        // The target itself is open floor, so the refusal comes from the agent having no place in
        // the crowd.
        EXPECT_FALSE(a.SetDestination({-6.0f, 0.0f, -6.0f}));
        const glm::vec3 before = a.transform().position();
        Engine::Get().Frame(kDt);
        EXPECT_EQ(a.transform().position(), before) << "an unplaced agent leaves its object alone";
    }
    EXPECT_TRUE(Agent("Placed").isOnNavMesh());
}

TEST_F(NavMeshAgentTest, DisableAndEnableKeepThePosition) {
    Load([](Scene& s) {
        BuildLevel(s);
        AddWalker(s, "Walker", {-6.0f, 0.9f, -8.0f});
    });
    NavMeshAgent& agent = Agent("Walker");
    ASSERT_TRUE(agent.SetDestination({-6.0f, 0.0f, 8.0f}));
    // One second at 2 units/s, less the start-up, brings z from -8 to about -6.05, so the agent is
    // well under way but far from its goal.
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(kDt);
    const glm::vec3 mid = agent.transform().position();
    EXPECT_GT(mid.z, -7.5f);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(kDt);
    // Nothing may move the object once its agent has left the crowd, not even leftover speed.
    EXPECT_EQ(agent.transform().position(), mid);
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Enabling adds a new crowd agent at the object's position; the earlier destination belonged
    // to the one that was removed.
    EXPECT_FALSE(agent.hasPath()) << "rejoining drops the old path";
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(kDt);
    // A small tolerance instead of equality, because rejoining puts the feet back on the mesh and
    // the following frames write that position to the object.
    EXPECT_LT(Flat(agent.transform().position(), mid), 1e-3f);
    EXPECT_NEAR(agent.transform().position().y, mid.y, 1e-3f);

    // Moved while off the crowd, it rejoins where its object now is.
    agent.SetEnabled(false);
    // Done while disabled, because the crowd's position overwrites the transform of a placed agent
    // on every running frame.
    agent.transform().SetPosition({5.0f, 0.9f, 5.0f});
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 7.0f}));
    Walk(agent, 10.0f);
    EXPECT_LT(Flat(agent.transform().position(), {5.0f, 0.0f, 7.0f}), 0.05f);
}

TEST_F(NavMeshAgentTest, StopResumeAndFrozenTime) {
    Load([](Scene& s) {
        BuildLevel(s);
        AddWalker(s, "Walker", {-6.0f, 0.9f, -8.0f});
    });
    NavMeshAgent& agent = Agent("Walker");
    ASSERT_TRUE(agent.SetDestination({-6.0f, 0.0f, 8.0f}));
    Engine::Get().Frame(kDt);
    agent.Stop();
    // Taken right after Stop with no frame between, so the check below also rules out any coasting
    // to a halt.
    const glm::vec3 held = agent.transform().position();
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(kDt);
    EXPECT_EQ(agent.transform().position(), held);
    // Stopping holds the path rather than dropping it, which is why Resume needs no new
    // destination.
    EXPECT_TRUE(agent.hasPath());
    agent.Resume();
    // Set after Resume, so that only the frozen clock can be what holds the agent: with a scaled
    // step of zero the crowd is not stepped at all.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(kDt);
    EXPECT_EQ(agent.transform().position(), held) << "frozen game time freezes agents";
    Time::SetTimeScale(0.5f);
    // 30 frames at half scale are 0.5 s of game time. Full speed would give 1 unit and the
    // start-up costs about 0.05, so some 0.95 is expected.
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(kDt);
    // Half a second of game time at 2 units/s, less the start-up.
    EXPECT_NEAR(agent.transform().position().z - held.z, 1.0f, 0.1f);
    Time::SetTimeScale(1.0f);
    agent.speed = 4.0f; // a field change takes effect on the next frame
    // Going from 2 to 4 units/s at 40 units/s² takes 0.05 s, far less than these 0.5 s, and the
    // goal is still too distant for the agent to be braking.
    for (int i = 0; i < 15; ++i) Engine::Get().Frame(kDt);
    EXPECT_NEAR(glm::length(agent.velocity()), 4.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, BakedMeshIsLoadedAndABadOneFallsBackToBuilding) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("nav_agent_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "level.navmesh").string(), bad = (dir / "bad.navmesh").string();
    // This load exists only to produce a mesh that can be saved.
    Load([](Scene& s) { BuildLevel(s); });
    ASSERT_FALSE(NavSystem::Get().mesh().Empty());
    ASSERT_TRUE(NavSystem::Get().mesh().Save(good));
    std::ofstream(bad) << "not a navmesh";

    // Baked file only: the scene has no marked geometry.
    Load([good](Scene& s) {
        s.CreateObject("Navigation").AddComponent<NavMeshSurface>().bakedFile = good;
        AddWalker(s, "Walker", {-6.0f, 0.9f, 0.0f});
    });
    // With no colliders in the scene there is nothing to build from, so being placed proves that
    // the mesh came out of the file.
    EXPECT_TRUE(Agent("Walker").isOnNavMesh());
    ASSERT_TRUE(Agent("Walker").SetDestination({6.0f, 0.0f, 0.0f}));
    // The straight line would be 12, so a longer path shows that the saved mesh still has the hole
    // left by the wall.
    EXPECT_GT(Agent("Walker").remainingDistance(), 14.0f);

    // Capturing starts before the load, since the fallback warning is logged while the scene
    // loads.
    Log::StartCapture();
    Load([bad](Scene& s) {
        BuildLevel(s, bad);
        AddWalker(s, "Walker", {-6.0f, 0.9f, 0.0f});
    });
    // Matches the text logged by NavSystem::Rebuild, so the two must change together.
    EXPECT_TRUE(Log::CapturedContains("building the navmesh from the scene instead"));
    Log::StopCapture();
    EXPECT_TRUE(Agent("Walker").isOnNavMesh());
    std::filesystem::remove_all(dir);
}

TEST_F(NavMeshAgentTest, CopiesGetTheirOwnPlaceInTheCrowd) {
    Load([](Scene& s) {
        BuildLevel(s);
        AddWalker(s, "Walker", {-6.0f, 0.9f, -8.0f});
    });
    NavMeshAgent& original = Agent("Walker");
    // glm's quaternion constructor takes w first, so this is the identity rotation. The copy
    // starts 2 units from the original, clear of both radii of 0.4.
    Object& copy = Instantiate(original.object(), glm::vec3(-4.0f, 0.9f, -8.0f), glm::quat(1, 0, 0, 0));
    NavMeshAgent& clone = *copy.GetComponent<NavMeshAgent>();
    ASSERT_TRUE(clone.isOnNavMesh());
    ASSERT_TRUE(clone.SetDestination({-4.0f, 0.0f, -4.0f}));
    // The destination went to the clone's own crowd slot; a shared slot would give the original a
    // path too.
    EXPECT_FALSE(original.hasPath());
    Walk(clone, 10.0f);
    EXPECT_LT(Flat(clone.transform().position(), {-4.0f, 0.0f, -4.0f}), 0.05f);
    EXPECT_LT(Flat(original.transform().position(), {-6.0f, 0.0f, -8.0f}), 0.05f);
    Destroy(copy);
    // A frame is run before counting, so that the destruction has taken effect. A slot left behind
    // would make the count 2.
    Engine::Get().Frame(kDt);
    EXPECT_EQ(NavSystem::Get().crowd()->AgentCount(), 1);
}

TEST_F(NavMeshAgentTest, OnlyMarkedStaticCollidersShapeTheMesh) {
    // Each probe is a spot of the floor that one kind of collider would cover, if it counted.
    struct Probe { const char* name; glm::vec3 at; bool walkable; };
    Load([](Scene& s) {
        BuildLevel(s);
        // The group sits at the origin, so a child's position reads the same relative to it or to
        // the world.
        auto crate = [&](const char* name, glm::vec3 at, Object* parent = nullptr) -> Object& {
            Object& o = s.CreateObject(name, parent);
            o.transform().SetPosition(at);
            return o;
        };
        crate("Unmarked", {-6, 1, -6}).AddComponent<BoxCollider>().size = {2, 2, 2};
        Object& trigger = crate("Trigger", {-6, 1, 6});
        // A unit box spanning y 0.5 to 1.5. If it counted, the 0.5 of space beneath it would be
        // too low for a 1.8 agent and the floor there would be lost.
        trigger.AddComponent<BoxCollider>().isTrigger = true;
        trigger.AddComponent<NavGeometryMark>();
        Object& body = crate("Body", {6, 1, -6});
        body.AddComponent<BoxCollider>();
        body.AddComponent<Rigidbody>();
        body.AddComponent<NavGeometryMark>();
        Object& group = crate("Group", {0, 0, 0});
        // The group has a mark but no collider; the ball below has a collider but no mark and must
        // pick up its parent's.
        group.AddComponent<NavGeometryMark>();
        crate("Ball", {6, 1, 6}, &group).AddComponent<SphereCollider>().radius = 1.0f;
        Object& rock = crate("Rock", {-8, 0, 0});
        auto tri = std::make_shared<TriangleMeshData>();
        tri->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 2, 1}, {0, 0, 1}};
        // Four triangles closing a tetrahedron 2 units high that stands on the floor.
        tri->indices = {0, 1, 2, 1, 3, 2, 3, 0, 2, 0, 3, 1};
        rock.AddComponent<MeshCollider>().mesh = tri;
        rock.AddComponent<NavGeometryMark>();
    });
    const Probe probes[] = {
        {"unmarked collider", {-6, 0, -6}, true},
        {"trigger", {-6, 0, 6}, true},
        {"rigid body", {6, 0, -6}, true},
        {"sphere marked through its parent", {6, 0, 6}, false},
        {"mesh collider", {-8, 0, 0}, false},
        {"open floor", {-3, 0, -3}, true},
    };
    // The search range is kept narrow so that a covered spot finds nothing; a wide one would reach
    // the open floor beside the obstacle.
    for (const Probe& p : probes)
        EXPECT_EQ(NavSystem::Get().mesh().FindNearest(p.at, {0.1f, 0.3f, 0.1f}).has_value(), p.walkable) << p.name;
}

} // namespace
} // namespace platform
