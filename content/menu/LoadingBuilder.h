#pragma once
// The loading screen "Canvas/LoadingPanel" (Async_Loading): title, tip, percentage, bar, the count
// of open levels across the campaigns and the two turning chevrons. Wires START MISSION, which
// shows it and starts the load. Needs BuildLevelSelection.
#include "content/menu/MenuBuild.h"

void BuildLoadingScreen(MenuBuild& build);
