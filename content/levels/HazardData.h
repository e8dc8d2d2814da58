#pragma once
// Which levels carry hazards and where, read from hazards.json of the content data folder:
//   {"levels": [ {level, numberOfTargets?, cameras?, alarmSwitches?, gasVents?, bombSites?,
//                 escapePoints?, edgeClimbs?, arrows?}, ... ]}
//   a camera:       {name, position: [x, y, z], yaw, mount: "pole"|"wall", enemy, spawnPoints: [[x, y, z], ...]}
//   a switch, vent: {name, position, yaw}
//   a bomb site:    {name, position, yaw, progressWidget: "BombProgress"}  (name: the saved key)
//   an escape point:{name, position, yaw}
//   an edge climb:  {name, position, yaw, spots}  (a crate stack to climb, standing ahead of the
//                   spot along its yaw; placed only in the environments its spots name, since
//                   the stack needs the room the map keeps at that spot)
//   an arrow:       {target: the name of a placement of the same level}
// Any placement may also name a spot of each environment's map ("spots": {"Desert": "env2_fuel_store",
// "City": ...}); in that environment it stands at the spot (on the map's navmesh), facing its way.
// Positions are level-local: x across, z ahead of the level's start, y up, on the level's ground
// (x within 45, z -35..75, y 0..10); yaws are degrees, -360..360. The file is size- and
// depth-limited; every bad entry is a problem naming file, level and field, and is left out of the
// level while the rest of it is placed.
#include "content/levels/MissionData.h"

#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

struct HazardPlacement {
    std::string name;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about Y
    std::map<std::string, std::string> spots;  // environment name -> map spot name
    bool ok = true;    // false: a problem was found; the builder leaves it out
};

struct CameraPlacement : HazardPlacement {
    std::string mount = "pole";
    std::string enemy = "EnemySoldier";
    std::vector<glm::vec3> spawnPoints;
};

struct BombSitePlacement : HazardPlacement {
    std::string progressWidget;
};

struct ArrowPlacement {
    std::string target;
    bool ok = true;
};

struct LevelHazards {
    int level = 0;
    int numberOfTargets = 0;  // bombs to plant; 0 when the level has no bomb site
    std::vector<CameraPlacement> cameras;
    std::vector<HazardPlacement> alarmSwitches;
    std::vector<HazardPlacement> gasVents;
    std::vector<BombSitePlacement> bombSites;
    std::vector<HazardPlacement> escapePoints;
    std::vector<HazardPlacement> edgeClimbs;
    std::vector<ArrowPlacement> arrows;

    // The placement of any kind named `name`; null when none.
    const HazardPlacement* Find(const std::string& name) const;
};

class HazardData {
public:
    static constexpr const char* kFile = "hazards.json";
    static constexpr const char* kProgressWidget = "BombProgress"; // the HUD's planting bar
    static constexpr float kSpawnClearance = 1.5f;  // world units a spawn point keeps from anything else
    static constexpr int kMaxPerKind = 16;

    std::map<int, LevelHazards> levels;
    std::vector<DataProblem> problems;
    ReportedProblems reported; // what the mission builders have logged of `problems`

    static HazardData Parse(const std::optional<std::string>& text);
    static HazardData Load(const std::string& dir);
    // Loaded once from MissionData::DefaultDir() on first use.
    static const HazardData& Get();
    static void Set(HazardData data);

    const LevelHazards* ForLevel(int level) const;
    // "hazards.json: level 7: levels[2].cameras[0].spawnPoints: ..." for each problem of `level`.
    std::vector<std::string> ProblemsOf(int level) const;
    static std::string Text(const DataProblem& p);
};
