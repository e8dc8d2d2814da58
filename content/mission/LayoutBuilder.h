#pragma once
// Lays the chosen level out on the chosen environment's map from layouts.json: outside the desert
// the objectives tracker's points (the player's start, each objective soldier's post and the
// first objective's wave spots) and the later objectives' waiting soldiers, the patrols on the
// map's routes and the Secure and Rescue points at objective sites; in every environment the
// route the patrols take from the current objective (desert and city) and the pickups
// (ammunition, medical kits, guns). Patrols keep the role the soldiers' builder gave them and only
// change route. Made under "Layout" (routes, "Layout/Routes/<route>/<route>WP<k>" from 1) and the
// level's own object ("Pickups/<kind><n>").
#include "content/levels/LayoutData.h"
#include "content/mission/MissionBuild.h"

// Does nothing when the scene holds no built map of the chosen environment (its "<Map>/Spots").
void BuildLayout(MissionBuild& build);
// The same with the layout data and environment given (tests).
void BuildLayout(MissionBuild& build, const LayoutData& layouts, maps::EnvironmentId environment);
