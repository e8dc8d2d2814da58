#pragma once
// The npc-crowd world, shared by the benchmarks that run on it: a 200 x 200 floor, the layout's
// static boxes marked for the navmesh, and N agents (navigation agents at their first waypoints)
// whose per-agent logic the caller adds. Also the fixed 30 frames/s clock with its warm-up.
#include <array>
#include <functional>
#include <vector>

#include "NpcCrowdLayout.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace npc_crowd {

constexpr float kFrameDt = 1.0f / 30.0f;
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kThinkEvery = 9;     // frames: 0.3 s at 30 frames/s
constexpr float kWalkSpeed = 1.5f; // units/s
constexpr float kAgentRadius = 0.4f;
constexpr float kAgentHeight = 1.8f;
constexpr float kEyeHeight = 0.4f;       // above the agent's position
constexpr float kViewCosine = 0.5f;      // 120-degree cone
constexpr float kViewRange = 30.0f;
constexpr float kWaypointReach = 0.25f;  // horizontal
constexpr float kStuckSeconds = 1.5f;

// Builds the level into `s`; `addLogic(object, index)` gives agent `index` its behaviour.
void BuildWorld(platform::Scene& s, const NpcCrowdLayout& layout, int agents,
                const std::function<void(platform::Object&, int)>& addLogic);

struct FrameTimes {
    std::vector<double> ms; // per measured frame
    double loadMs = 0;      // scene load, including the navmesh build
    double Median() const;
    double P95() const;
};

// Loads a one-scene build list built by `build` and runs the warm-up and measured frames; the
// caller resets the engine when it has read what it needs. `measuring(true)` is called before the first measured frame, `measuring(false)`
// at the end; `beforeFrame(frame)` before each frame (0 is the first warm-up frame).
FrameTimes RunFrames(const std::function<void(platform::Scene&)>& build,
                     const std::function<void(bool)>& measuring,
                     const std::function<void(int)>& beforeFrame = {});

float Flat(glm::vec3 a, glm::vec3 b); // horizontal distance

// An agent's walk around its 4 waypoints: a path to the next one when the last is reached,
// corners accepted within kWaypointReach, a new path after kStuckSeconds without moving.
struct PatrolLoop {
    std::array<glm::vec3, 4> waypoints{};
    int target = 0;
    float stuck = 0.0f;

    void Head(platform::NavMeshAgent& agent, int waypoint);
    void Step(platform::NavMeshAgent& agent, glm::vec3 position, float dt);
};

} // namespace npc_crowd
