#pragma once
// A navigation agent: walks its object over the scene's navmesh. Enabling places it on the mesh at
// the object's position (isOnNavMesh tells whether a mesh polygon lies within a small box around
// it); disabling takes it off. Each frame the navigation system moves the object by scaled time.
#include "platform/nav/internal/NavCrowd.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace platform {

class NavMeshAgent : public Component {
    BL_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;            // top speed, units/s
    float acceleration = 8.0f;     // units/s^2, also the braking rate at the destination
    float radius = 0.5f;           // units; clearance comes from the navmesh's build radius
    float height = 2.0f;           // units
    float stoppingDistance = 0.0f; // stops this far short of the destination, units
    float baseOffset = 0.0f;       // height of the object's origin above the mesh, units
    bool updateRotation = true;    // turn the object (about Y) to face where it walks

    bool isOnNavMesh() const;
    // Plans a path at once; false (and no path) when the agent or the target is off the mesh.
    bool SetDestination(glm::vec3 target);
    // Halts, keeping the path; Resume walks on along it.
    void Stop();
    void Resume();
    bool isStopped() const { return stopped_; }
    void ResetPath();
    bool hasPath() const;
    bool pathPartial() const;
    float remainingDistance() const; // along the path's corners; 0 without a path
    glm::vec3 destination() const;   // end of the current path, on the mesh
    glm::vec3 velocity() const;      // units/s
    // Moves the agent (and its object) to the mesh at position; false if there is no mesh there.
    bool Warp(glm::vec3 position);

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent&) = default;
    ~NavMeshAgent() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    // The crowd slot belongs to this component alone: copies start unplaced.
    struct Link {
        NavAgentId id;
        bool registered = false;
        float yaw = 1e9f; // radians, last facing written to the object
        NavAgentParams pushed;  // the fields the crowd slot `pushedTo` was last given
        NavAgentId pushedTo;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };
    NavAgentParams Params() const;
    // Gives the crowd the fields it has not seen: they may change any time, but rarely do.
    void PushParams(NavCrowd& crowd);

    Link link_;
    bool stopped_ = false;
};

} // namespace platform
