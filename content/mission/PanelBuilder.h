#pragma once
// The HUD's panels, inactive until opened: weapon selection "selectionPanel", pause "PausePannel",
// success "CompletePannel" (body, head, mission and total scores; NEXT and NO) and failure
// "FailPannel" (restart, home, +10 s). Needs BuildHud.
#include "content/mission/HazardBuilder.h"
#include "content/mission/MissionBuild.h"
#include "content/mission/MissionFrame.h"

void BuildPanels(MissionBuild& build);

// The dialogs of the HUD canvas, called once everything is built: they draw (and catch the pointer)
// over the rest of the HUD, bottom to top in the order of kPanelStack, and each one the player
// works with the pointer (the briefing's OK button, the full map, the weapon list, pause, results)
// frees the pointer from the view while it is shown.
void StackPanels(MissionBuild& build);

// Canvas paths of the stacked dialogs, bottom first: a results panel is never covered, the pause
// panel covers the briefing and the weapon list, and the message dialog shows over the full map
// only.
inline constexpr const char* kPanelStack[] = {"parenttutorial", HazardNames::FullMap, MissionFrameNames::MessageDialog,
                                              "selectionPanel", "PausePannel",        "CompletePannel",
                                              "FailPannel"};
