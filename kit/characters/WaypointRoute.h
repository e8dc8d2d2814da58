#pragma once
// An ordered list of waypoints (scene objects) that characters patrol.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

class WaypointRoute : public platform::Component {
    BL_COMPONENT(WaypointRoute)
public:
    std::vector<platform::Ref<platform::Object>> waypoints;

    int Count() const { return static_cast<int>(waypoints.size()); }
    // The waypoint at index (0-based); null outside the list or when it is gone.
    platform::Object* At(int index) const;
    // Index of the waypoint in the list; -1 when it is not on it.
    int IndexOf(const platform::Object* waypoint) const;
};
