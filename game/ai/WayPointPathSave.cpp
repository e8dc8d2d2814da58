/*
 * Exposes two route lists as described fields and publishes the component through a static
 * reference; the last instance to start replaces any earlier one.
 */
#include "game/ai/WayPointPathSave.h"

#include "kit/characters/WaypointRoute.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(WayPointPathSave, platform::Component)

void WayPointPathSave::Describe(platform::Describer<WayPointPathSave>& d) {
    d.Field("waypointPathsForDesert", &WayPointPathSave::waypointPathsForDesert);
    d.Field("waypointPathsForSnow", &WayPointPathSave::waypointPathsForSnow);
}

void WayPointPathSave::OnStart() { intance = this; }
