#pragma once
// Lays the chosen level out on the chosen environment's map from layouts.json: outside the desert
// the player's start, the level's soldiers at their posts (watchers added up to the band's count
// and never below the kill target), the patrols on the map's routes and the Secure and Rescue
// points at objective sites; in every environment the route the patrols take from the current
// objective (desert and city) and the pickups (ammunition, medical kits, guns). Patrols keep the
// role the soldiers' builder gave them and only change route. Made under "Layout" (routes,
// "Layout/Routes/<route>/<route>WP<k>" from 1) and the level's own object (added soldiers, "Pickups/<kind><n>").
#include "content/levels/LayoutData.h"
#include "content/mission/MissionBuild.h"

// Does nothing when the scene holds no built map of the chosen environment (its "<Map>/Spots").
void BuildLayout(MissionBuild& build);
// The same with the layout data and environment given (tests).
void BuildLayout(MissionBuild& build, const LayoutData& layouts, maps::EnvironmentId environment);
