#pragma once
// The navmesh settings of a scene (at most one is used: the first active one). With a baked file
// the mesh is loaded from it; otherwise, or when the file cannot be used, it is built at scene load
// from the scene's static colliders marked by NavGeometryMark.
#include "platform/nav/NavBuildSettings.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform {

class NavMeshSurface : public Component {
    BL_COMPONENT(NavMeshSurface)
public:
    float agentRadius = 0.5f;   // units
    float agentHeight = 2.0f;   // units
    float agentMaxClimb = 0.4f; // units
    float agentMaxSlope = 45.0f; // degrees
    float cellSize = 0.0f;      // units; 0 = agentRadius / 2
    int tileSize = 128;         // cells
    std::string bakedFile;      // path of a saved navmesh; empty = build at load
    // With a name, a mesh built at load is kept in the data folder's "navmesh" folder and read back
    // on later loads while the scene's geometry is unchanged (see NavMeshCache).
    std::string cacheName;
    // Colliders of switched-off objects shape the mesh too (map parts switched on after load).
    bool includeInactive = false;

    NavBuildSettings Settings() const;
    void OnCreate() override;
};

} // namespace platform
