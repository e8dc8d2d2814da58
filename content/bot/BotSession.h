#pragma once
// Plays levels with the playthrough bot from start to outcome, one after another in one process:
// chooses the environment through its saved key and the level as the level selection does, loads
// "Mission1", lets the bot play until the mission is won or lost or the time runs out, and reports
// each level on one line (campaign, level, environment, outcome, time used, kills against the
// level's kill target, and where the bot was and what it was doing when it did not win). The frames are stepped by the caller's
// `StepFrame` (the headless runner's loop).
#include "game/mission/MissionState.h"

#include <glm/vec3.hpp>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct BotLevel {
    int campaign = 1;  // 1..4
    int level = 0;     // 0..
};

struct BotLevelResult {
    BotLevel level;
    std::string environment;
    MissionState state = MissionState::Playing;
    bool escaped = false;        // got out at an escape point with every target done
    bool leftMission = false;    // the game went to another scene before an outcome
    bool timedOut = false;       // still Playing when the time allowed ran out
    std::string refused;         // the level could not be started: why
    double gameSeconds = 0.0;    // scaled time from the level's load to its outcome
    double wallSeconds = 0.0;
    int kills = 0;               // counted kills of the mission
    int killTarget = 0;          // the level's kill target
    int killsLeft = 0;           // what the current Kill objective still needed at the end
    float health = 0.0f;         // the player's hit points at the end
    std::string activity;        // what the bot was doing last
    std::optional<glm::vec3> position;  // the player's last position
    std::optional<glm::vec3> stuckAt;   // where the bot last got stuck

    bool won() const { return refused.empty() && (state == MissionState::Won || escaped); }
    bool targetReached() const { return kills >= killTarget; }
    // The one-line report.
    std::string Line() const;
    // "kills/target", as the report gives it.
    std::string KillsOfTarget() const;
};

// How the levels are played.
struct BotSettings {
    std::string environment = "Desert";
    double timeoutSeconds = 900.0; // frame time for one level (frozen time counts too)
    unsigned long long seed = 12345;
    std::ostream* trace = nullptr; // when set: a line each time the bot turns to something else
    bool handsOff = false;         // a replay plays the recorded input: the bot only sees the level out
};

class BotSession {
public:
    using StepFrame = std::function<bool()>;  // steps one frame; false when the run must end

    static constexpr const char* kEnvironments[] = {"Desert", "City", "Arabic", "Ship"};

    // Empty when `name` is one of kEnvironments, otherwise why not.
    static std::string CheckEnvironment(const std::string& name);
    // Sets the environment's saved key to 1 and the others' to 0, as the picker does.
    static void ChooseEnvironment(const std::string& name);
    // The levels a campaign (1..4) lists: 0 up to its last level button.
    static std::vector<BotLevel> CampaignLevels(int campaign);

    static BotLevelResult PlayLevel(BotLevel level, const BotSettings& settings, const StepFrame& stepFrame);
    // Plays every level in order, a line each (a summary line after several); 0 when all were won
    // with their kill target reached.
    static int PlayAll(const std::vector<BotLevel>& levels, const BotSettings& settings, const StepFrame& stepFrame,
                       std::ostream& out);
};
