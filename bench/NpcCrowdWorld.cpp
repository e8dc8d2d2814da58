/*
 * Builds the patrol level and times it frame by frame. RunFrames gives the caller's build function
 * to the engine as a one-scene list, and BuildWorld is the part such a function uses to fill the
 * scene. After the load, the loop times each engine frame, and FrameTimes reduces the kept samples
 * to percentiles. PatrolLoop serves the per-agent logic: Head starts a leg, and Step, given the
 * frame's position and dt, decides when another one starts.
 */
#include "NpcCrowdWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/nav/NavGeometryMark.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/internal/PhysicsSystem.h"
#include "platform/scene/Engine.h"

namespace npc_crowd {

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy, so sorting leaves the caller's samples in frame order. The index is truncated and
// capped at the last element: 600 samples at q = 0.5 give v[300], the upper of the two middle
// values.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
}

} // namespace

float Flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

void PatrolLoop::Head(platform::NavMeshAgent& agent, int waypoint) {
    target = waypoint;
    stuck = 0.0f;
    agent.SetDestination(waypoints[static_cast<std::size_t>(target)]);
}

void PatrolLoop::Step(platform::NavMeshAgent& agent, glm::vec3 position, float dt) {
    // Having no path counts as arrival, so the agent moves on to the next waypoint, 3 wrapping to
    // 0, instead of retrying this one.
    if (!agent.hasPath() || Flat(position, agent.destination()) <= kWaypointReach) {
        Head(agent, (target + 1) % 4);
    } else if (glm::length(agent.velocity()) < 0.1f * kWalkSpeed) {
        // Slow time must be unbroken, since one faster frame clears it. At 30 frames/s the limit
        // takes about 45 frames, and Head then zeroes the count for the next try.
        stuck += dt;
        if (stuck >= kStuckSeconds) Head(agent, target);
    } else {
        stuck = 0.0f;
    }
}

double FrameTimes::Median() const { return Percentile(ms, 0.5); }
double FrameTimes::P95() const { return Percentile(ms, 0.95); }

// `agents` must not exceed layout.agents.size(), as the index is not checked here.
void BuildWorld(platform::Scene& s, const NpcCrowdLayout& layout, int agents,
                const std::function<void(platform::Object&, int)>& addLogic) {
    using namespace platform;
    auto solid = [&](const char* name, glm::vec3 center, glm::vec3 half, NavArea area) {
        Object& o = s.CreateObject(name);
        o.transform().SetPosition(center);
        o.AddComponent<BoxCollider>().size = 2.0f * half;
        o.AddComponent<NavGeometryMark>().area = area;
    };
    NavMeshSurface& surface = s.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    surface.agentRadius = kAgentRadius;
    surface.agentHeight = kAgentHeight;
    surface.agentMaxClimb = 0.4f;
    surface.agentMaxSlope = 45.0f;
    // Centre -0.5 plus half height 0.5 puts the walking surface at y = 0.
    solid("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f}, NavArea::Walkable);
    for (const NpcCrowdLayout::Box& b : layout.boxes) solid("Box", b.center, b.halfExtents, NavArea::Obstacle);
    for (int i = 0; i < agents; ++i) {
        Object& o = s.CreateObject("Npc");
        o.transform().SetPosition(layout.agents[i][0]);
        NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
        agent.speed = kWalkSpeed;
        agent.acceleration = 60.0f;
        agent.radius = kAgentRadius;
        agent.height = kAgentHeight;
        agent.baseOffset = layout.agents[i][0].y; // the layout gives the agent's point above the floor
        addLogic(o, i);
    }
}

FrameTimes RunFrames(const std::function<void(platform::Scene&)>& build, const std::function<void(bool)>& measuring,
                     const std::function<void(int)>& beforeFrame) {
    using namespace platform;
    Engine& engine = Engine::Get();
    PhysicsSystem::Get();
    NavSystem::Get();
    engine.SetBuildList({{"NpcCrowd", build}});

    FrameTimes f;
    const auto l0 = Clock::now();
    engine.LoadSceneNow(0); // builds the navmesh from the marked boxes and places the agents
    f.loadMs = std::chrono::duration<double, std::milli>(Clock::now() - l0).count();

    f.ms.reserve(kMeasuredFrames);
    for (int i = 0; i < kWarmupFrames + kMeasuredFrames; ++i) {
        // Both callbacks run before t0, so their cost stays out of the frame's sample.
        if (i == kWarmupFrames) measuring(true);
        if (beforeFrame) beforeFrame(i);
        const auto t0 = Clock::now();
        engine.Frame(kFrameDt);
        const auto t1 = Clock::now();
        if (i >= kWarmupFrames) f.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    measuring(false);
    return f;
}

} // namespace npc_crowd
