/*
 * Makes the surface's fields known by name and packs them into builder settings. The component
 * does no building itself: creating one merely brings the navigation system into being, which
 * reads the surface when a scene loads.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/NavSystem.h"
#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(NavMeshSurface, Component)
void NavMeshSurface::Describe(Describer<NavMeshSurface>& d) {
    d.Field("agentRadius", &NavMeshSurface::agentRadius);
    d.Field("agentHeight", &NavMeshSurface::agentHeight);
    d.Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb);
    d.Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
    d.Field("cellSize", &NavMeshSurface::cellSize);
    d.Field("tileSize", &NavMeshSurface::tileSize);
    d.Field("bakedFile", &NavMeshSurface::bakedFile);
    d.Field("cacheName", &NavMeshSurface::cacheName);
    d.Field("includeInactive", &NavMeshSurface::includeInactive);
}

// Settings without a field here, such as cellHeight and the region sizes, keep the builder's
// defaults. A cellSize of 0 is passed on unchanged.
NavBuildSettings NavMeshSurface::Settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.tileSize = tileSize;
    return s;
}

// A scene with a surface and no agent yet still gets its mesh at load.
void NavMeshSurface::OnCreate() { NavSystem::Get(); }

} // namespace platform
