#pragma once
// The per-level data of the mission scene, read from three files of the content data folder:
//   levels.json    {"levels": [ {level, forLevel, totalKillCount, mapPart, reinforcements,
//                                 playerSpawn, missionStatement, objectives, levelObjects}, ... ]}
//                  mapPart: the desert map part 1..4, 0 for none
//                  reinforcements: [ {kill, wave (1 or 2)}, ... ], possibly empty
//                  an objective: {type, objects, point (Secure and Rescue only: [x, y, z])}
// The level data is the one source of these numbers; the game keeps the rules.
//   briefings.json {"Messages": [ "briefing of level 0", ... ]}
//   timers.json    {"timeToCompleteLevels": [ 10 ints, seconds ]}
// Files are size- and depth-limited. Every missing or malformed entry is kept as a problem naming
// the file and the field; a level with a problem (or any problem of the shared tables) cannot be
// played, and CheckPlayable says why.
#include "game/mission/Level.h"
#include "game/mission/ObjectiveTypes.h"

#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct DataProblem {
    std::string file;   // "levels.json"
    std::string field;  // "levels[12].totalKillCount"
    std::string what;   // "missing", "expected an integer", ...
    int level = -1;     // the level it belongs to; -1 for the shared tables
    std::string Text() const { return file + ": " + field + ": " + what; }
};

// The problem lines a run has written to the log already: data read once per run reports each of
// its problems once, however many missions are built from it.
class ReportedProblems {
public:
    // The lines of `lines` that no earlier call returned.
    std::vector<std::string> New(const std::vector<std::string>& lines) const;

private:
    mutable std::set<std::string> seen_;
};

struct Pose {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about Y
};

struct ObjectiveObjectData {
    std::string prefab;
    bool disableOnNext = false;
    glm::vec3 spawnPoint{0.0f}, spawnpoint1{0.0f}, spawnpoint2{0.0f};
};

struct ObjectiveData {
    ObjectiveTypes type = ObjectiveTypes::Kill;
    std::vector<ObjectiveObjectData> objects;
    std::optional<glm::vec3> point;  // Secure and Rescue: where the player completes it
};

struct LevelObjectData {
    std::string prefab;
    Pose pose;
};

struct LevelData {
    int level = 0;
    int forLevel = 0;
    int totalKillCount = 0;
    int mapPart = 0;                        // desert map part 1..4, 0 for none
    std::vector<Reinforcement> reinforcements; // the desert's waves, in the order they are checked
    Pose playerSpawn;                       // desert start of the player
    std::string missionStatement;
    std::vector<ObjectiveData> objectives;
    std::vector<LevelObjectData> levelObjects;  // the level's own objects (enemies outside the desert)
};

class MissionData {
public:
    static constexpr int kHighestLevel = 60;       // every level 0..60 can be chosen
    static constexpr int kTimerEntries = 10;
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxObjectsPerObjective = 64;
    static constexpr int kDesertMapParts = 4;
    static constexpr int kMaxReinforcements = 16;
    // The mission map's extent (the grounds of content/mission/MapBuilder, with room above):
    // every position a level names lies inside it.
    static constexpr glm::vec3 kMapMin{-250.0f, -10.0f, -40.0f};
    static constexpr glm::vec3 kMapMax{250.0f, 50.0f, 80.0f};

    std::vector<std::optional<LevelData>> levels;   // index = level number, 0..60
    std::vector<std::string> Messages;              // briefing per level number
    std::vector<int> timeToCompleteLevels;
    std::vector<DataProblem> problems;

    // Reads the three files from `dir`; unreadable files are problems too.
    static MissionData Load(const std::string& dir);
    // A data file's text; nullopt (and *why) when it cannot be read or is not a regular file, over
    // kMaxFileBytes of text when larger (so the parser refuses it as too large). Shared by the
    // level data readers.
    static std::optional<std::string> ReadFile(const std::string& path, std::string* why = nullptr);
    // Parses file texts given by name ("levels.json", ...); an absent name is a missing file.
    static MissionData Parse(const std::map<std::string, std::string>& files);

    // The data folder: StreamingAssets/levels when it has a levels.json (even one that cannot be
    // read), else the source tree's.
    static std::string DefaultDir();
    // Loaded once from DefaultDir() on first use.
    static const MissionData& Get();
    // Replaces what Get() returns (tests, tools).
    static void Set(MissionData data);

    // Empty when `level` can be played; otherwise the first problem that stops it, as text.
    std::string CheckPlayable(int level) const;
    bool ok() const { return problems.empty(); }

    // Prefabs the level data may name.
    static bool IsKnownPrefab(const std::string& name);

private:
    void Validate();
};
