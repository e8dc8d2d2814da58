#pragma once
// Holds the patrol routes of the desert and the snow environments as scene data; nothing reads
// them. The single instance is set when the component first runs.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class WaypointRoute;

class WayPointPathSave : public platform::Component {
    BL_COMPONENT(WayPointPathSave)
public:
    static inline platform::Ref<WayPointPathSave> intance;

    std::vector<platform::Ref<WaypointRoute>> waypointPathsForDesert;
    std::vector<platform::Ref<WaypointRoute>> waypointPathsForSnow;

    void OnStart() override;
};
