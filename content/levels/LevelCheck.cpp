/*
 * Asks the layouts for a plan of one level in one environment and turns what fails in it into text
 * lines. One Checker takes the positions in turn, start first and hazards last, and asks the
 * NavQuery about them. Soldiers and pickups are also gathered in a list that is compared pair by
 * pair once it is complete. An empty result means no check failed.
 */
#include "content/levels/LevelCheck.h"

#include "content/maps/MapSpots.h"

#include <glm/geometric.hpp>

namespace {

std::string Where(glm::vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

// Gathers the problems in the order they are found. It keeps a reference to the NavQuery, which
// must outlive it.
class Checker {
public:
    Checker(maps::EnvironmentId environment, int level, const NavQuery& nav)
        : prefix(std::string(": ") + maps::EnvironmentName(environment) + ": level " + std::to_string(level) + ": "),
          nav(nav) {}

    // `field` names its file when it is not the layout's ("levels.json: ...", "hazards.json: ...").
    void Problem(const std::string& field, const std::string& what) {
        // A field that names its own file is split so that the prefix lands after the file name.
        // In "levels.json: totalKillCount" the match is at 6, giving "levels.json" (11
        // characters), the prefix, then the rest from 13.
        const std::size_t colon = field.find(".json: ");
        if (colon == std::string::npos)
            out.push_back(LayoutData::kFile + prefix + field + ": " + what);
        else
            out.push_back(field.substr(0, colon + 5) + prefix + field.substr(colon + 7) + ": " + what);
    }
    // On the navmesh and, with a start, reachable from it.
    void Walkable(const std::string& field, glm::vec3 p, const glm::vec3* start) {
        // Reachability is asked only for a point on the mesh, so one point gives at most one line.
        if (!nav.onMesh(p))
            Problem(field, "not on the navmesh at " + Where(p));
        else if (start && !nav.reachable(*start, p))
            Problem(field, "cannot be reached from the start at " + Where(p));
    }
    std::vector<std::string> out;

private:
    std::string prefix;
    const NavQuery& nav;
};

struct Standing {
    std::string field;
    glm::vec3 position;
    int group; // things of different groups never stand there at once
};

} // namespace

std::vector<std::string> LevelCheck::Check(maps::EnvironmentId environment, int level, const MissionData& missions,
                                           const LayoutData& layouts, const HazardData& hazards, const NavQuery& nav) {
    Checker c(environment, level, nav);
    const LayoutData::Planned planned = layouts.Plan(environment, level, missions);
    // Without a plan there are no positions to check, so the reason is the only line.
    if (!planned.layout) return {planned.why};
    const LevelLayout& layout = *planned.layout;
    const bool desert = environment == maps::EnvironmentId::Desert;
    const glm::vec3 start = layout.start.position;
    c.Walkable(layout.start.field, start, nullptr);

    std::vector<Standing> standing;
    for (const LevelLayout::Soldier& s : layout.soldiers) {
        c.Walkable(s.at.field, s.at.position, &start);
        // Wave spots are held to this distance too. to_string writes six decimals, so four
        // characters of a value below 8 are one digit, the dot and two decimals, cut and not
        // rounded: 7.996 reads 7.99.
        if (glm::distance(s.at.position, start) < kStartClearance)
            c.Problem(s.at.field, "a soldier " + std::to_string(glm::distance(s.at.position, start)).substr(0, 4) +
                                      " m from the player's start");
        standing.push_back({s.at.field, s.at.position, s.group});
    }
    if (layout.soldierCount < layout.killTarget)
        c.Problem("levels.json: totalKillCount", std::to_string(layout.soldierCount) +
                                                     " soldiers (waves included) for a kill target of " +
                                                     std::to_string(layout.killTarget));
    auto route = [&](const LayoutRoute& r) {
        for (std::size_t k = 0; k < r.points.size(); ++k)
            c.Walkable(r.field + " \"" + r.spot + "\" waypoint " + std::to_string(k), r.points[k], &start);
    };
    for (const LayoutRoute& r : layout.routes) route(r);
    if (layout.objectiveRoute) route(*layout.objectiveRoute);
    for (const LayoutPickup& p : layout.pickups) {
        c.Walkable(p.at.field, p.at.position, &start);
        standing.push_back({p.at.field, p.at.position, -1});
    }
    // Sites do not join the standing list, so a soldier or pickup may be on one.
    for (const LayoutPoint& s : layout.sites) c.Walkable(s.field, s.position, &start);

    // Hazards stand at their spot of this map, else at their place beside the level's start.
    if (const LevelHazards* h = hazards.ForLevel(level)) {
        // In the desert only the start's x moves the hazards: with a start at (-150, 0, -10), an
        // offset of (0, 0, 20) is checked at (-150, 0, 20).
        const glm::vec3 anchor = desert ? glm::vec3(layout.start.position.x, 0.0f, 0.0f) : glm::vec3(0.0f);
        const std::string env = maps::EnvironmentName(environment);
        auto at = [&](const HazardPlacement& p) {
            // A missing name and a name the map lacks both fall through to the offset.
            if (auto named = p.spots.find(env); named != p.spots.end())
                if (auto spot = maps::Spot(environment, named->second)) return spot->position();
            return anchor + p.position;
        };
        const std::string file = std::string(HazardData::kFile) + ": ";
        for (const BombSitePlacement& b : h->bombSites)
            if (b.ok) c.Walkable(file + "bombSites \"" + b.name + "\"", at(b), &start);
        for (const HazardPlacement& e : h->escapePoints)
            if (e.ok) c.Walkable(file + "escapePoints \"" + e.name + "\"", at(e), &start);
        // A climb without a spot named for this environment is not checked.
        for (const HazardPlacement& e : h->edgeClimbs)
            if (e.ok && e.spots.count(env))
                c.Walkable(file + "edgeClimbs \"" + e.name + "\"", at(e), &start);
        for (const CameraPlacement& cam : h->cameras)
            if (cam.ok)
                for (std::size_t i = 0; i < cam.spawnPoints.size(); ++i)
                    c.Walkable(file + "cameras \"" + cam.name + "\".spawnPoints[" + std::to_string(i) + "]",
                               anchor + cam.spawnPoints[i], &start);
    }

    // Pickups (group -1) stand clear of everything, soldiers of each other within their wave.
    const Standing player{layout.start.field, start, -1};
    // In front, the player is the first of its pairs, so the line names the thing that stands too
    // close.
    standing.insert(standing.begin(), player);
    for (std::size_t i = 0; i < standing.size(); ++i)
        for (std::size_t j = i + 1; j < standing.size(); ++j) {
            const Standing& a = standing[i];
            const Standing& b = standing[j];
            // Groups 0 and 1 are skipped, 1 and 1 are compared, and -1 is compared with all.
            if (a.group != b.group && a.group != -1 && b.group != -1) continue;
            if (glm::distance(a.position, b.position) < kSpawnClearance)
                c.Problem(b.field, "stands inside " + a.field + " at " + Where(b.position));
        }
    return c.out;
}
