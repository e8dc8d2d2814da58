#pragma once
// The navigation system of the engine: holds the active scene's navmesh and the crowd of its
// agents. At scene load it loads the scene's baked mesh or builds one from the scene's static
// colliders marked walkable or obstacle, then places the agents enabled so far; every frame it
// steps the crowd by scaled time and moves the agents' objects.
#include "platform/nav/internal/NavCrowd.h"
#include "platform/nav/internal/NavMesh.h"
#include "platform/scene/Engine.h"

#include <memory>
#include <vector>

namespace platform {

class NavMeshAgent;

class NavSystem final : public EngineSystem {
public:
    // The process-wide instance, registered with the engine on first use.
    static NavSystem& Get();

    int order() const override { return 100; } // after physics
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void OnUpdate(float dt) override;

    // Builds (or loads) the mesh for the scene now and re-places every agent.
    bool Rebuild(Scene& scene);
    // Installs a mesh made elsewhere (tools, tests) and re-places every agent.
    void SetMesh(NavMesh mesh);
    const NavMesh& mesh() const { return mesh_; }
    // Agents at once: the crowd that the agents walk in (null before a mesh exists).
    NavCrowd* crowd() { return crowd_.get(); }

    // --- used by NavMeshAgent ---
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);

private:
    NavSystem() = default;
    void ResetCrowd();
    void Place(NavMeshAgent& agent);

    NavMesh mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_; // enabled agents, placed or not; each leaves on disable
};

} // namespace platform
