/*
 * Translates between waypoints and their zero-based places in the list, answering null or -1 when
 * there is no match.
 */
#include "kit/characters/WaypointRoute.h"

#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(WaypointRoute, platform::Component)

void WaypointRoute::Describe(platform::Describer<WaypointRoute>& d) {
    d.Field("waypoints", &WaypointRoute::waypoints);
    d.Property("count", &WaypointRoute::Count, {});
}

platform::Object* WaypointRoute::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return waypoints[static_cast<std::size_t>(index)].get();
}

int WaypointRoute::IndexOf(const platform::Object* waypoint) const {
    // Without this test a null argument would match the first unset entry of the list.
    if (!waypoint) return -1;
    for (int i = 0; i < Count(); ++i)
        if (waypoints[static_cast<std::size_t>(i)].get() == waypoint) return i;
    return -1;
}
