#pragma once
// The soldiers' roles per level, read from ai.json of the content data folder:
//   {"levels": [ {level, soldiers?: [role, ...], allies?: [ally, ...], objectiveRoute?: [[x, y, z], ...]}, ... ]}
//   a role:  {levelObject: index into the level's levelObjects (levels.json), role: "watch"|"patrol"|"hunt",
//             route?: [[x, y, z], ...] (patrol: required), firstWaypoint? (1), patrolOnce? (false),
//             walk? (true), voice? ("soldier1")}
//   an ally: {name, position: [x, y, z], yaw? (0), faction? (1: 1 or 3), role? ("watch"), route?, ...,
//             followOnUse? (true for faction 1), voice?}
//   objectiveRoute: the city patrol route of the soldiers the level's objectives bring in.
// The levels' own soldiers stay who they are (names, kill keys, kill counts); the file only gives
// them their behaviour. Allies are added, named, under a root "Level<N>".
// Positions are level-local like hazards.json: x across, z ahead, y up. Size- and depth-limited;
// every bad entry is a problem naming file, level and field, and the soldier is left out while the
// rest of the level is placed. Whether each point lies on the navmesh is checked against a built
// mesh (OffMeshProblems).
#include "content/levels/MissionData.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SoldierRole {
    int levelObject = -1;        // a role for that level object; -1 for an ally
    std::string name;            // allies
    std::string role = "watch";  // watch, patrol or hunt
    int faction = 2;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    std::vector<glm::vec3> route;
    int firstWaypoint = 1;
    bool patrolOnce = false;
    bool walk = true;
    bool followOnUse = false;
    std::string voice = "soldier1";
    bool ok = true;  // false: a problem was found; the builder leaves it out
};

struct LevelAi {
    int level = 0;
    std::vector<SoldierRole> soldiers;  // roles of the level's own soldiers
    std::vector<SoldierRole> allies;
    std::vector<glm::vec3> objectiveRoute;
};

class AiData {
public:
    static constexpr const char* kFile = "ai.json";
    static constexpr int kMaxSoldiers = 24;  // per level
    static constexpr int kMaxWaypoints = 16;

    std::map<int, LevelAi> levels;
    std::vector<DataProblem> problems;
    ReportedProblems reported; // what the mission builders have logged of `problems`

    static AiData Parse(const std::optional<std::string>& text);
    static AiData Load(const std::string& dir);
    // Loaded once from MissionData::DefaultDir() on first use.
    static const AiData& Get();
    static void Set(AiData data);

    const LevelAi* ForLevel(int level) const;
    // Adds a problem for every role naming a level object the level data does not have.
    void CrossCheck(const MissionData& missions);
    // Every point of `level` (spawn positions, route waypoints, the objective route) for which
    // onMesh(world point) is false, as "ai.json: level N: FIELD: not on the navmesh".
    std::vector<std::string> OffMeshProblems(int level, const std::function<glm::vec3(glm::vec3)>& toWorld,
                                             const std::function<bool(glm::vec3)>& onMesh) const;
    std::vector<std::string> ProblemsOf(int level) const;
};
