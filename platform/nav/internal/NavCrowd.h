#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {

class NavMesh;

// Handle of an agent in a NavCrowd; reads as invalid once the agent is removed.
struct NavAgentId {
    std::int32_t index = -1;
    std::uint32_t generation = 0;
    bool IsValid() const { return index >= 0; }
    friend bool operator==(const NavAgentId&, const NavAgentId&) = default;
};

// Per-agent motion limits. Distances in world units, speeds in units/s.
struct NavAgentParams {
    float radius = 0.5f;           // informational: the mesh was eroded by the build radius, >= 0
    float height = 2.0f;           // > 0
    float speed = 3.5f;            // top speed, >= 0
    float acceleration = 8.0f;     // units/s^2, >= 0; also the braking rate near the destination
    float stoppingDistance = 0.0f; // the agent stops this far short of its destination, >= 0
    friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

// Crowd-wide tuning.
struct NavCrowdSettings {
    int maxAgents = 1024;                           // [1, 65535]
    glm::vec3 placementExtents{1.0f, 1.0f, 1.0f};   // half box searched for the mesh under an agent
    glm::vec3 destinationExtents{2.0f, 4.0f, 2.0f}; // half box searched for the mesh at a destination
    float cornerAcceptance = 0.25f;                 // a path corner this close (horizontally) counts as passed
    int maxPathPolygons = 256;                      // corridor length, [2, 4096]; longer routes are walked in parts
};

// Agents that walk shortest paths over a navmesh. Agents do not push each other; each one follows
// its own corridor, kept on the mesh, at its own speed and acceleration. Paths are searched when a
// destination is set, so HasPath() answers at once.
// The mesh must outlive the crowd.
class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places an agent on the mesh point nearest to position (within placementExtents).
    // Invalid id when there is no mesh there or the crowd is full.
    NavAgentId AddAgent(const glm::vec3& position, const NavAgentParams& params);
    void RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int AgentCount() const { return static_cast<int>(active_.size()); }
    // Moves an agent to a new spot at once, dropping its path. False (agent unchanged) if off the mesh.
    bool Warp(NavAgentId id, const glm::vec3& position);

    // Plans a path to the mesh point nearest to target. False when the target is off the mesh or
    // no path starts at the agent. An unreachable target gives a partial path to its closest point.
    bool SetDestination(NavAgentId id, const glm::vec3& target);
    void ClearDestination(NavAgentId id); // forget the path and halt
    // Stop halts the agent but keeps its path; Resume walks on.
    void Stop(NavAgentId id);
    void Resume(NavAgentId id);
    bool IsStopped(NavAgentId id) const;

    void SetParams(NavAgentId id, const NavAgentParams& params);
    NavAgentParams Params(NavAgentId id) const;
    void SetSpeed(NavAgentId id, float speed);
    void SetAcceleration(NavAgentId id, float acceleration);

    // True while the agent has a path it has not finished.
    bool HasPath(NavAgentId id) const;
    bool PathPartial(NavAgentId id) const;
    // Length of what is left of the path along its corners; 0 without a path.
    float RemainingDistance(NavAgentId id) const;
    glm::vec3 Destination(NavAgentId id) const; // end of the current path (on the mesh)
    glm::vec3 Position(NavAgentId id) const;    // on the mesh
    glm::vec3 Velocity(NavAgentId id) const;

    // Advances every agent by dt seconds (> 0; larger steps are taken as is, so keep them short).
    void Update(float dt);

private:
    struct Agent;
    struct Query;
    Agent* Find(NavAgentId id);
    const Agent* Find(NavAgentId id) const;
    void StepAgent(std::int32_t index, float dt);

    NavCrowdSettings settings_;
    std::unique_ptr<Query> query_;
    std::vector<std::unique_ptr<Agent>> agents_;
    std::vector<std::int32_t> free_;
    std::vector<std::int32_t> active_;
};

} // namespace platform
