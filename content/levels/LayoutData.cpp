/*
 * Turns the layout file into bands, each holding spots, routes and pickups for some level ranges
 * of one environment, and then combines a band with a level's mission data into a finished layout.
 * Parse runs a Reader over each environment and finishes with CheckCoverage; faults are collected
 * as problems and reading goes on, so one load can report many. Plan is the strict step: it looks
 * up the band, refuses one that has problems, and gives each soldier a place or returns a reason.
 * Outside the desert, places come from the band; in the desert, the start, soldiers and sites come
 * from the level data. Get and Set work on one shared copy.
 */
#include "content/levels/LayoutData.h"

#include "content/levels/FieldReader.h"
#include "content/maps/MapSpots.h"
#include "platform/data/Json.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using json = platform::JsonValue;
using maps::EnvironmentId;

namespace {

// Parse matches environment names against this list and CheckCoverage walks it, so an environment
// left out here is refused by name. Each id also serves as the index into LayoutData::bands.
constexpr EnvironmentId kEnvironments[] = {EnvironmentId::Desert, EnvironmentId::City, EnvironmentId::Arabic,
                                           EnvironmentId::Ship};

// Reads the bands of one environment. It keeps a reference to the LayoutData being filled and
// writes problems straight into it, so that object must outlive the Reader.
class Reader {
public:
    Reader(LayoutData& data, EnvironmentId environment) : data(data), environment(environment) {}

    // The level is -1 because a band can cover many levels. This does not clear ok; the caller has
    // to do that, or the band would pass as sound despite the problem.
    void Problem(const std::string& field, const std::string& what) {
        data.problems.push_back({LayoutData::kFile, field, what, -1});
    }

    // "name" or "route#t" on this environment's map.
    std::optional<LayoutPoint> Point(const json& v, const std::string& field) {
        if (!v.isString() || v.AsString().empty()) {
            Problem(field, "expected a spot name");
            return std::nullopt;
        }
        LayoutPoint out;
        out.spot = v.AsString();
        out.field = field;
        // Without a '#', hash is npos and substr(0, npos) gives the whole string, so both forms
        // share the lookup below.
        const std::size_t hash = out.spot.find('#');
        const std::string name = out.spot.substr(0, hash);
        const std::optional<maps::MapSpot> spot = maps::Spot(environment, name);
        if (!spot) {
            Problem(field, "no spot \"" + name + "\" on the " + maps::EnvironmentName(environment) + " map");
            return std::nullopt;
        }
        // The spot's own facing is the default; it is replaced further down only when the point
        // lies on a segment with a direction.
        out.yaw = spot->yaw;
        if (hash == std::string::npos) {
            out.position = spot->position();
            return out;
        }
        const std::string along = out.spot.substr(hash + 1);
        char* end = nullptr;
        const double t = std::strtod(along.c_str(), &end);
        // Highest allowed t: a route of three points takes 0 to 2. For a spot with no points this
        // is -1, so each t is refused and the size() - 1 below cannot wrap around.
        const double last = static_cast<double>(spot->points.size()) - 1.0;
        // Each test catches something different. Text like "1.5x" leaves end short of the string's
        // end; an empty text would pass that test with t 0, so it is checked apart; and strtod
        // accepts "nan" and "inf", which isfinite turns away.
        if (along.empty() || end != along.c_str() + along.size() || !std::isfinite(t) || t < 0.0 || t > last) {
            Problem(field, "\"" + along + "\" is not a point along \"" + name + "\" (0.." +
                               std::to_string(static_cast<int>(last)) + ")");
            return std::nullopt;
        }
        // The whole part of t picks the segment and the rest is the share of the way along it: t
        // 1.25 gives i 1, j 2 and f 0.25, a quarter of the way from point 1 to point 2. At the
        // last point j is held to i and f is 0, so the point itself is used.
        const std::size_t i = std::min(static_cast<std::size_t>(t), spot->points.size() - 1);
        const std::size_t j = std::min(i + 1, spot->points.size() - 1);
        const float f = static_cast<float>(t - static_cast<double>(i));
        out.position = spot->points[i] + (spot->points[j] - spot->points[i]) * f;
        if (j != i) {
            const glm::vec3 d = spot->points[j] - spot->points[i];
            // Faces along the route. With x first in atan2, yaw 0 looks down +z and a segment
            // running along +x gives 90. At the route's last point there is no segment ahead, so
            // the spot's yaw stays.
            out.yaw = glm::degrees(std::atan2(d.x, d.z));
        }
        return out;
    }

    std::optional<LayoutRoute> Route(const json& v, const std::string& field) {
        if (!v.isString() || v.AsString().empty()) {
            Problem(field, "expected a route name");
            return std::nullopt;
        }
        const std::optional<maps::MapSpot> spot = maps::Spot(environment, v.AsString());
        if (!spot) {
            Problem(field, "no route \"" + v.AsString() + "\" on the " + maps::EnvironmentName(environment) + " map");
            return std::nullopt;
        }
        // A name can exist on the map without being a route, so the kind is checked as well as the
        // number of points.
        if (spot->kind != maps::SpotKind::Route || spot->points.size() < 2) {
            Problem(field, "\"" + v.AsString() + "\" is not a route of two or more waypoints");
            return std::nullopt;
        }
        return LayoutRoute{v.AsString(), field, spot->points};
    }

    // A list member of at most kMaxPerList entries; null (with a problem) when malformed.
    const json* List(const json& band, const std::string& path, const char* key) {
        // The lists are optional: a missing key gives null with no problem and leaves ok alone, so
        // callers simply skip it. A malformed list clears ok here, unlike Point and Route, which
        // leave that to the caller.
        if (!band.Contains(key)) return nullptr;
        const json& v = band[key];
        if (!v.isArray() || v.size() > static_cast<std::size_t>(LayoutData::kMaxPerList)) {
            Problem(path + "." + key,
                    "expected a list of at most " + std::to_string(LayoutData::kMaxPerList) + " entries");
            ok = false;
            return nullptr;
        }
        return &v;
    }

    // Carries on after most faults so that one pass reports them together. The band is returned
    // even when faulty: its readable ranges still count for coverage, and Plan can then name it as
    // having problems.
    LayoutBand Band(const json& v, const std::string& path) {
        ok = true;
        LayoutBand band;
        band.field = path;
        const bool desert = environment == EnvironmentId::Desert;
        if (!v.isObject()) {
            Problem(path, "expected a band object");
            band.ok = false;
            return band;
        }
        const json& levels = v["levels"];
        if (!levels.isArray() || levels.size() == 0) {
            Problem(path + ".levels", "expected a list of [first, last] level ranges");
            ok = false;
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const json& r = levels[i];
            const std::string f = path + ".levels[" + std::to_string(i) + "]";
            // The size is tested before the elements are read, and the limits before the casts to
            // int. A range includes both ends, so [5, 5] is one level, while [7, 3] is refused.
            if (!r.isArray() || r.size() != 2 || !r[0].isInteger() || !r[1].isInteger() || r[0].AsInteger() < 0 ||
                r[1].AsInteger() > MissionData::kHighestLevel || r[0].AsInteger() > r[1].AsInteger()) {
                Problem(f, "expected [first, last] within 0.." + std::to_string(MissionData::kHighestLevel));
                ok = false;
                continue;
            }
            band.levels.emplace_back(static_cast<int>(r[0].AsInteger()), static_cast<int>(r[1].AsInteger()));
        }
        // The desert's start and soldiers are the level data's own.
        for (const char* key : {"start", "posts", "waves", "sites"})
            if (desert && v.Contains(key)) {
                Problem(path + "." + key, "the desert places the level's start and soldiers from levels.json");
                ok = false;
            }
        // A missing start must clear ok: Plan dereferences band.start outside the desert and
        // relies on its ok check for the value being there.
        if (!desert) {
            if (!v.Contains("start")) {
                Problem(path + ".start", "missing");
                ok = false;
            } else if (auto p = Point(v["start"], path + ".start")) {
                band.start = *p;
            } else {
                ok = false;
            }
        }
        // The soldiers are the objectives' own: a count of added ones is no longer read.
        if (v.Contains("soldiers")) {
            Problem(path + ".soldiers", "the level's soldiers are its objectives' objects: list their posts");
            ok = false;
        }
        // A bad entry is skipped, which moves later ones up in the vector, but each point's field
        // keeps its index in the file. The order matters, because Plan hands out posts and wave
        // spots by position.
        auto pointList = [&](const json& list, const std::string& field, std::vector<LayoutPoint>& into) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (auto p = Point(list[i], field + "[" + std::to_string(i) + "]"))
                    into.push_back(*p);
                else
                    ok = false;
            }
        };
        auto points = [&](const char* key, std::vector<LayoutPoint>& into) {
            if (const json* list = List(v, path, key)) pointList(*list, path + "." + key, into);
        };
        points("posts", band.posts);
        points("sites", band.sites);
        if (const json* waves = List(v, path, "waves")) {
            if (waves->size() > band.waves.size()) {
                Problem(path + ".waves", "expected at most two lists: the first and the second wave");
                ok = false;
            }
            // band.waves has a fixed size, so extra lists are reported above and not read. Index 0
            // holds the first wave and index 1 the second; Plan adds 1 to get the wave number.
            for (std::size_t w = 0; w < std::min(waves->size(), band.waves.size()); ++w) {
                const std::string field = path + ".waves[" + std::to_string(w) + "]";
                const json& list = (*waves)[w];
                if (!list.isArray() || list.size() > static_cast<std::size_t>(LayoutData::kMaxPerList)) {
                    Problem(field, "expected a list of at most " + std::to_string(LayoutData::kMaxPerList) + " spots");
                    ok = false;
                    continue;
                }
                pointList(list, field, band.waves[w]);
            }
        }
        if (const json* list = List(v, path, "routes"))
            for (std::size_t i = 0; i < list->size(); ++i) {
                if (auto r = Route((*list)[i], path + ".routes[" + std::to_string(i) + "]"))
                    band.routes.push_back(*r);
                else
                    ok = false;
            }
        if (v.Contains("objectiveRoute")) {
            // The refusal covers the other environments even if the named route exists on their
            // map.
            if (environment != EnvironmentId::Desert && environment != EnvironmentId::City) {
                Problem(path + ".objectiveRoute",
                        "only the desert and the city take a patrol route from the objective");
                ok = false;
            } else if (auto r = Route(v["objectiveRoute"], path + ".objectiveRoute")) {
                band.objectiveRoute = *r;
            } else {
                ok = false;
            }
        }
        if (const json* list = List(v, path, "pickups"))
            for (std::size_t i = 0; i < list->size(); ++i) {
                const json& e = (*list)[i];
                const std::string f = path + ".pickups[" + std::to_string(i) + "]";
                LayoutPickup pickup;
                // A kind that is not a string becomes empty and ends in the same refusal as an
                // unknown word.
                const std::string kind = e["kind"].isString() ? e["kind"].AsString() : std::string();
                if (kind == "ammo")
                    pickup.kind = PickupKind::Ammo;
                else if (kind == "medkit")
                    pickup.kind = PickupKind::MedKit;
                else if (kind == "weapon")
                    pickup.kind = PickupKind::Weapon;
                else {
                    Problem(f + ".kind", "expected \"ammo\", \"medkit\" or \"weapon\"");
                    ok = false;
                    continue;
                }
                // The weapon is read for this kind only, so a "weapon" key on an ammo or medkit
                // entry has no effect.
                if (pickup.kind == PickupKind::Weapon) {
                    pickup.weapon = e["weapon"].isString() ? e["weapon"].AsString() : std::string();
                    if (pickup.weapon != "M4" && pickup.weapon != "MP5" && pickup.weapon != "AK47") {
                        Problem(f + ".weapon", "expected \"M4\", \"MP5\" or \"AK47\"");
                        ok = false;
                        continue;
                    }
                }
                // Added only once kind, weapon and place have all passed, so the list holds no
                // half-read pickup.
                if (auto p = Point(e["at"], f + ".at")) {
                    pickup.at = *p;
                    band.pickups.push_back(pickup);
                } else {
                    ok = false;
                }
            }
        band.ok = ok;
        return band;
    }

private:
    LayoutData& data;
    EnvironmentId environment;
    // State of the band being read. Band sets it true at the start and copies it to band.ok at the
    // end, so one Reader can read many bands in turn without a fault carrying over.
    bool ok = true;
};

// Every level in exactly one band of each environment.
void CheckCoverage(LayoutData& data) {
    // Goes through the known environments, not the ones found in the file, so an environment the
    // file omits is reported for each of its levels.
    for (EnvironmentId id : kEnvironments) {
        const auto& bands = data.bands[static_cast<std::size_t>(id)];
        for (int l = 0; l <= MissionData::kHighestLevel; ++l) {
            // Collects the field of each range that holds the level. Two ranges of one band that
            // overlap are caught as well, such as [0, 5] and [5, 9] for level 5. With more than
            // two hits, only the first two are named.
            std::vector<std::string> in;
            for (const LayoutBand& b : bands)
                for (const auto& [first, last] : b.levels)
                    if (l >= first && l <= last) in.push_back(b.field);
            if (in.empty())
                data.problems.push_back({LayoutData::kFile, std::string("environments.") + maps::EnvironmentName(id),
                                         "no band lays out level " + std::to_string(l), l});
            else if (in.size() > 1)
                data.problems.push_back(
                    {LayoutData::kFile, in[1], "level " + std::to_string(l) + " is in " + in[0] + " too", l});
        }
    }
}

// The file is read on the first call, and the same object is handed out from then on. Set goes
// through here too, so calling it first still loads the file before replacing the data.
LayoutData& Current() {
    static LayoutData data = LayoutData::Load(MissionData::DefaultDir());
    return data;
}

LayoutPoint FromLevelData(glm::vec3 position, float yaw, std::string field) {
    return LayoutPoint{"", std::move(field), position, yaw};
}

// The objects of all the level's objectives.
int ObjectCount(const LevelData& data) {
    int count = 0;
    for (const ObjectiveData& o : data.objectives) count += static_cast<int>(o.objects.size());
    return count;
}

} // namespace

// The words match those Band accepts for a pickup's kind.
const char* PickupKindName(PickupKind kind) {
    switch (kind) {
        case PickupKind::Ammo: return "ammo";
        case PickupKind::MedKit: return "medkit";
        case PickupKind::Weapon: return "weapon";
    }
    return "?";
}

LayoutData LayoutData::Parse(const std::optional<std::string>& text) {
    LayoutData data;
    platform::JsonParse parsed;
    const json* document = FieldReader(kFile, data.problems).Document(text, parsed);
    // Returning before CheckCoverage keeps an unreadable file from adding a "no band" problem for
    // each level of each environment.
    if (!document) return data;
    const json& environments = (*document)["environments"];
    if (!environments.isObject()) {
        data.problems.push_back({kFile, "environments", "missing or not an object", -1});
        return data;
    }
    for (const auto& [name, list] : environments.members()) {
        const EnvironmentId* id = nullptr;
        // e has to be a reference: id keeps its address after the loop, and it must point into
        // kEnvironments, not at a loop copy.
        for (const EnvironmentId& e : kEnvironments)
            if (name == maps::EnvironmentName(e)) id = &e;
        if (!id) {
            data.problems.push_back(
                {kFile, "environments." + name, "not an environment (Desert, City, Arabic, Ship)", -1});
            continue;
        }
        if (!list.isArray() || list.size() > static_cast<std::size_t>(kMaxBands)) {
            data.problems.push_back({kFile, "environments." + name,
                                     "expected a list of at most " + std::to_string(kMaxBands) + " bands", -1});
            continue;
        }
        Reader r(data, *id);
        // Faulty bands are stored too, so a band's index in the vector equals the index in its
        // field, as in "environments.City[2]".
        for (std::size_t i = 0; i < list.size(); ++i)
            data.bands[static_cast<std::size_t>(*id)].push_back(
                r.Band(list[i], "environments." + name + "[" + std::to_string(i) + "]"));
    }
    // Has to wait until all bands are in, since gaps and overlaps show only across the full list.
    CheckCoverage(data);
    return data;
}

LayoutData LayoutData::Load(const std::string& dir) {
    return Parse(MissionData::ReadFile((std::filesystem::path(dir) / kFile).string()));
}

const LayoutData& LayoutData::Get() { return Current(); }
// Assigns into the shared object, so a reference from Get now shows the new data, while band
// pointers taken from BandOf earlier must not be used any more.
void LayoutData::Set(LayoutData data) { Current() = std::move(data); }

// The first match in file order wins if ranges overlap. The band's ok flag is not considered here,
// so callers have to check it, as Plan does.
const LayoutBand* LayoutData::BandOf(EnvironmentId environment, int level) const {
    for (const LayoutBand& b : bands[static_cast<std::size_t>(environment)])
        for (const auto& [first, last] : b.levels)
            if (level >= first && level <= last) return &b;
    return nullptr;
}

// Gives either a layout with an empty reason or no layout and the first reason found. The order of
// the checks matters, as later steps rely on the earlier ones having passed.
LayoutData::Planned LayoutData::Plan(EnvironmentId environment, int level, const MissionData& missions) const {
    const std::string env = maps::EnvironmentName(environment);
    const std::string where = std::string(kFile) + ": " + env + ": level " + std::to_string(level) + ": ";
    // The range is tested before the level becomes an index, so a negative level cannot wrap to a
    // huge one. An empty entry stands for a level that could not be read.
    if (level < 0 || level > MissionData::kHighestLevel || !missions.levels[static_cast<std::size_t>(level)])
        return {std::nullopt, "levels.json: level " + std::to_string(level) + ": cannot be read"};
    const LevelData& data = *missions.levels[static_cast<std::size_t>(level)];
    const LayoutBand* band = BandOf(environment, level);
    if (!band) return {std::nullopt, where + "no band lays it out"};
    if (!band->ok) return {std::nullopt, where + band->field + " has problems"};

    LevelLayout out;
    out.environment = environment;
    out.level = level;
    out.killTarget = data.totalKillCount;
    out.routes = band->routes;
    out.objectiveRoute = band->objectiveRoute;
    out.pickups = band->pickups;

    const bool desert = environment == EnvironmentId::Desert;
    // Notes whether each wave is used at all. Two reinforcements with the same wave number share
    // one set of spots, so the soldiers are placed once for that wave.
    bool waveComes[2] = {false, false};
    for (const Reinforcement& w : data.reinforcements)
        if (w.wave == 1 || w.wave == 2) waveComes[w.wave - 1] = true;
    out.start = desert ? FromLevelData(data.playerSpawn.position, data.playerSpawn.yaw, "levels.json: playerSpawn")
                       : *band->start;
    // Every objective's objects at the level's start; only the first objective's come again with
    // the waves.
    std::size_t nextPost = 0;
    for (std::size_t oi = 0; oi < data.objectives.size(); ++oi)
        for (std::size_t e = 0; e < data.objectives[oi].objects.size(); ++e) {
            const ObjectiveObjectData& o = data.objectives[oi].objects[e];
            const int objective = static_cast<int>(oi), object = static_cast<int>(e);
            if (desert) {
                const std::string f =
                    "levels.json: objectives[" + std::to_string(oi) + "].objects[" + std::to_string(e) + "].";
                // The third-from-last value is the wave: 0 for soldiers present at the start, 1 or
                // 2 for those a wave brings. Yaw 180 faces down -z, by the same convention as in
                // Point.
                out.soldiers.push_back({FromLevelData(o.spawnPoint, 180.0f, f + "spawnPoint"), 0, objective, object});
                if (oi == 0 && waveComes[0])
                    out.soldiers.push_back(
                        {FromLevelData(o.spawnpoint1, 180.0f, f + "spawnpoint1"), 1, objective, object});
                if (oi == 0 && waveComes[1])
                    out.soldiers.push_back(
                        {FromLevelData(o.spawnpoint2, 180.0f, f + "spawnpoint2"), 2, objective, object});
                continue;
            }
            if (nextPost >= band->posts.size())
                return {std::nullopt, where + band->field + ".posts: " + std::to_string(band->posts.size()) +
                                          " posts for the objectives' " + std::to_string(ObjectCount(data)) +
                                          " soldiers"};
            out.soldiers.push_back({band->posts[nextPost++], 0, objective, object});
            for (std::size_t w = 0; w < band->waves.size(); ++w) {
                if (oi != 0 || !waveComes[w]) continue;
                // Wave spots are matched by the object's index, without a running counter, because
                // only the first objective comes again.
                if (e >= band->waves[w].size())
                    return {std::nullopt, where + band->field + ".waves[" + std::to_string(w) +
                                              "]: " + std::to_string(band->waves[w].size()) + " spots for the wave's " +
                                              std::to_string(data.objectives[0].objects.size()) + " soldiers"};
                out.soldiers.push_back({band->waves[w][e], static_cast<int>(w) + 1, objective, object});
            }
        }
    // The waves bring the first objective's objects again each time one fires.
    int count = ObjectCount(data);
    const int first = data.objectives.empty() ? 0 : static_cast<int>(data.objectives[0].objects.size());
    std::vector<int> kills;
    for (const Reinforcement& w : data.reinforcements) kills.push_back(w.kill);
    // Sorted because each wave that fires raises the number of soldiers available to kill for the
    // next. With 4 objects and kills 8 and 3, the order 3, 8 lets both fire: 4 becomes 8, then 12.
    // Taken unsorted, 8 would be tested against 4 and missed.
    std::sort(kills.begin(), kills.end());
    int fielded = first;
    // A wave whose kill count exceeds the soldiers fielded so far cannot come and adds nothing:
    // with 4 fielded, a kill of 10 is skipped.
    for (int k : kills)
        if (k <= fielded) {
            fielded += first;
            count += first;
        }
    out.soldierCount = count;
    // The limit applies to the total over the level, including repeated waves, not to how many
    // stand at once.
    if (count > kMaxSoldiers)
        return {std::nullopt, where + std::to_string(count) + " soldiers, at most " + std::to_string(kMaxSoldiers)};

    if (desert) {
        for (std::size_t oi = 0; oi < data.objectives.size(); ++oi)
            if (data.objectives[oi].point)
                out.sites.push_back(FromLevelData(*data.objectives[oi].point, 0.0f,
                                                  "levels.json: objectives[" + std::to_string(oi) + "].point"));
        return {out, {}};
    }
    // Sites go to the objective points in order, not by objective number: if only the second and
    // third objectives have a point, they account for sites 0 and 1. Extra sites are dropped by
    // the assign below.
    std::size_t objectivePoints = 0;
    for (const ObjectiveData& o : data.objectives) objectivePoints += o.point ? 1 : 0;
    if (objectivePoints > band->sites.size())
        return {std::nullopt, where + band->field + ".sites: " + std::to_string(band->sites.size()) + " sites for " +
                                  std::to_string(objectivePoints) + " objective points"};
    out.sites.assign(band->sites.begin(), band->sites.begin() + static_cast<std::ptrdiff_t>(objectivePoints));
    return {out, {}};
}

std::vector<std::string> LayoutData::ProblemsOf(EnvironmentId environment) const {
    const std::string prefix = std::string("environments.") + maps::EnvironmentName(environment);
    std::vector<std::string> out;
    // rfind with position 0 tests for a prefix, so this takes in the environment's bands and its
    // coverage gaps. Problems of the file or of the whole "environments" object affect each
    // environment and are included too, while an unknown name such as "environments.Moon" appears
    // in no list.
    for (const DataProblem& p : problems)
        if (p.field.rfind(prefix, 0) == 0 || p.field == "(file)" || p.field == "environments") out.push_back(p.Text());
    return out;
}
