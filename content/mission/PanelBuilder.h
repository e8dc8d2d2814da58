#pragma once
// The HUD's panels, inactive until opened: weapon selection "selectionPanel", pause "PausePannel",
// success "CompletePannel" (body, head, mission and total scores; NEXT and NO) and failure
// "FailPannel" (restart, home, +10 s). Needs BuildHud.
#include "content/mission/MissionBuild.h"

void BuildPanels(MissionBuild& build);
