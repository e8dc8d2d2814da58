#pragma once
// The mission's soldiers and what they need: the "NPC Manager" with the faction registry and the
// agents' debug drawing, a navmesh over the ground when the map brings none, and the chosen
// level's soldiers from ai.json (watchers, patrols on their routes, hunters, allies), made under a
// root object "Level<N>" ("Level<N>/<name>", routes "Level<N>/Routes/<name>/<name>WP<k>"). The
// objective route of the level is the city route of the soldiers its objectives bring in (the
// desert's objective soldiers keep watch where they arrive).
#include "content/mission/MissionBuild.h"

void BuildSoldiers(MissionBuild& build);

// Where a level-local ai.json point stands in the mission: beside the player's start in the
// desert (its X), around the origin elsewhere.
glm::vec3 AiAnchor(bool desert, glm::vec3 playerSpawn);
