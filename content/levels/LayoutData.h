#pragma once
// Where each level's people and things stand in each environment, read from layouts.json of the
// content data folder and chosen from the maps' named spots (content/maps/MapSpots.h):
//   {"environments": {"Desert": [band, ...], "City": [...], "Arabic": [...], "Ship": [...]}}
//   a band: {levels: [[first, last], ...] (inclusive; every level 0..60 in exactly one band),
//            start: spot           the player's start (not in the desert: levels.json keeps it),
//            posts: [spot, ...]    where the objectives' soldiers stand at the level's start, in
//                                  order: the first objective's (the objectives tracker creates
//                                  them there), then the later objectives' (waiting until their
//                                  objective comes) (not in the desert),
//            waves: [[spot, ...], [spot, ...]]
//                                  where the first and the second reinforcement wave bring the
//                                  first objective's soldiers again, one spot per soldier; needed
//                                  by the levels with such a wave (not in the desert),
//            routes: [route, ...]  handed to the patrolling soldiers in order (again from the first
//                                  when more patrol than there are routes),
//            objectiveRoute: route the route every patrol adopts from the current objective
//                                  (desert and city only),
//            sites: [spot, ...]    where the level's Secure and Rescue points are reached (not in
//                                  the desert),
//            pickups: [{kind: "ammo"|"medkit"|"weapon", at: spot, weapon?: "M4"|"MP5"|"AK47"}]}
//   a spot: a spot name of the environment's map, or "<route>#<t>": the point a fraction t of the
//   way along the route's waypoints (#0 its first waypoint, #1.5 halfway from the second to the
//   third).
// Which soldier patrols and which watches is the soldiers' data (ai.json); the layout only says
// where. Size- and depth-limited; every bad entry is a problem naming file, environment, band and
// field, and a level without a sound band cannot be laid out (Plan says why).
#include "content/levels/MissionData.h"
#include "content/maps/Environment.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

// A named place resolved on its map.
struct LayoutPoint {
    std::string spot;  // as written in the file
    std::string field; // "environments.City[1].posts[3]"
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

struct LayoutRoute {
    std::string spot;
    std::string field;
    std::vector<glm::vec3> points;
};

enum class PickupKind { Ammo, MedKit, Weapon };

struct LayoutPickup {
    PickupKind kind = PickupKind::Ammo;
    std::string weapon; // Weapon: "M4", "MP5" or "AK47"
    LayoutPoint at;
};

struct LayoutBand {
    std::vector<std::pair<int, int>> levels;
    std::optional<LayoutPoint> start;
    std::vector<LayoutPoint> posts;
    std::array<std::vector<LayoutPoint>, 2> waves; // first and second reinforcement wave
    std::vector<LayoutRoute> routes;
    std::optional<LayoutRoute> objectiveRoute;
    std::vector<LayoutPoint> sites;
    std::vector<LayoutPickup> pickups;
    std::string field; // "environments.City[1]"
    bool ok = true;
};

// One level laid out in one environment: what the builder places and the validator checks.
struct LevelLayout {
    maps::EnvironmentId environment = maps::EnvironmentId::Desert;
    int level = 0;
    LayoutPoint start; // the desert: the level's own start (levels.json)
    // Where the objectives' soldiers stand: group 0 at load, 1 and 2 where the first and second
    // reinforcement waves bring the first objective's soldiers again. The desert: the level data's
    // spawn and wave points; elsewhere the band's posts and wave spots.
    struct Soldier {
        LayoutPoint at;
        int group = 0;
        int objective = 0; // the objective and its object the soldier is
        int object = 0;
    };
    std::vector<Soldier> soldiers;
    int soldierCount = 0; // soldiers the level fields in all, waves counted as often as they come
    int killTarget = 0;
    std::vector<LayoutRoute> routes;
    std::optional<LayoutRoute> objectiveRoute;
    std::vector<LayoutPoint> sites; // per Secure or Rescue objective, in objective order
    std::vector<LayoutPickup> pickups;
};

class LayoutData {
public:
    static constexpr const char* kFile = "layouts.json";
    static constexpr int kMaxBands = 16;    // per environment
    static constexpr int kMaxPerList = 48;  // posts, routes, sites, pickups of a band
    static constexpr int kMaxSoldiers = 32; // per level

    std::array<std::vector<LayoutBand>, 4> bands; // by maps::EnvironmentId
    std::vector<DataProblem> problems;

    static LayoutData Parse(const std::optional<std::string>& text);
    static LayoutData Load(const std::string& dir);
    // Loaded once from MissionData::DefaultDir() on first use.
    static const LayoutData& Get();
    static void Set(LayoutData data);

    const LayoutBand* BandOf(maps::EnvironmentId environment, int level) const;
    // Level `level` laid out in `environment` with the level data, or the reason it cannot be:
    // no band, a band with problems, the level unreadable, or fewer posts or wave spots than
    // soldiers.
    struct Planned {
        std::optional<LevelLayout> layout;
        std::string why;
    };
    Planned Plan(maps::EnvironmentId environment, int level, const MissionData& missions) const;

    std::vector<std::string> ProblemsOf(maps::EnvironmentId environment) const;
};

const char* PickupKindName(PickupKind kind);
