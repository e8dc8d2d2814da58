#pragma once
// Checks one level laid out in one environment against that map's navmesh: the player's start,
// every objective object's spawn and wave point, every route's waypoints, the pickups, the Secure
// and Rescue points and the hazards' spawn points, bomb sites and escape points stand on the
// navmesh and can be walked to from the start; the soldiers placed at the start plus those the
// waves bring reach the kill target; no two spawns (soldiers of one wave, pickups, the player)
// stand inside each other. Each problem is one line naming file, environment, level and field.
#include "content/levels/HazardData.h"
#include "content/levels/LayoutData.h"
#include "content/levels/MissionData.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

struct NavQuery {
    std::function<bool(glm::vec3)> onMesh;
    std::function<bool(glm::vec3 from, glm::vec3 to)> reachable;
};

class LevelCheck {
public:
    static constexpr float kSpawnClearance = 1.0f; // metres between two standing characters or things
    static constexpr float kStartClearance = 8.0f; // metres from the player's start to any soldier

    static std::vector<std::string> Check(maps::EnvironmentId environment, int level, const MissionData& missions,
                                          const LayoutData& layouts, const HazardData& hazards, const NavQuery& nav);
};
