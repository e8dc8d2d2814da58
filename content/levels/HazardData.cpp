/*
 * Reads the hazard placements of the levels from JSON text, checks them and keeps the result for
 * the game. Load fetches the text, Parse opens the document and ReadLevel fills one LevelHazards
 * per level entry, first list by list and then with the rules that need several lists at once. A
 * bad placement is not removed: it stays in its list with ok set to false, and a problem says why.
 * Get and Set work on one shared HazardData, which is loaded on first use.
 */
#include "content/levels/HazardData.h"

#include "content/maps/MapSpots.h"
#include "content/prefabs/Prefabs.h"
#include "content/levels/FieldReader.h"
#include "platform/data/Json.h"

#include <cmath>
#include <filesystem>
#include <set>

using json = platform::JsonValue;

namespace {

// Adds the checks for hazard entries to FieldReader. It writes problems straight into the
// HazardData it was given, so that object must outlive the reader.
class Reader : public FieldReader {
public:
    explicit Reader(HazardData& data) : FieldReader(HazardData::kFile, data.problems), data(data) {}

    // Optional keys are tested with Contains before this is called, so the "missing" problem
    // arises only for keys an entry must have.
    std::optional<std::string> String(const json& parent, const std::string& path, const char* key, int level) {
        if (!parent.Contains(key)) {
            Problem(path + "." + key, "missing", level);
            return std::nullopt;
        }
        if (!parent[key].isString() || parent[key].AsString().empty()) {
            Problem(path + "." + key, "expected a non-empty string", level);
            return std::nullopt;
        }
        return parent[key].AsString();
    }
    // Reads the part that all placements but arrows share. It goes on after a bad field, so one
    // pass reports a wrong name, position and yaw together; fields that failed keep the defaults
    // of `out`.
    bool Placement(const json& e, const std::string& path, int level, HazardPlacement& out) {
        if (!e.isObject()) {
            Problem(path, "expected an object", level);
            return false;
        }
        bool ok = true;
        if (auto name = String(e, path, "name", level)) out.name = *name; else ok = false;
        if (!e.Contains("position")) {
            Problem(path + ".position", "missing", level);
            ok = false;
        } else if (auto p = Vec3(e["position"], path + ".position", level)) {
            out.position = *p;
            // Ground stands before `&& ok` so that it runs, and reports, even when the name has
            // already failed. Swapping the two would hide the second problem.
            ok = Ground(*p, path + ".position", level) && ok;
        } else {
            ok = false;
        }
        if (e.Contains("yaw")) {
            if (auto y = Angle(e["yaw"], path + ".yaw", level))
                out.yaw = *y;
            else
                ok = false;
        }
        if (e.Contains("spots")) ok = Spots(e["spots"], path + ".spots", level, out) && ok;
        return ok;
    }
    // Spots by environment; each must be a spot of that environment's map.
    bool Spots(const json& v, const std::string& path, int level, HazardPlacement& out) {
        // An empty object passes and leaves `spots` empty; edge climbs are checked for that later,
        // in ReadLevel.
        if (!v.isObject()) {
            Problem(path, "expected {\"Desert\": spot, ...}", level);
            return false;
        }
        bool ok = true;
        for (const auto& [env, spot] : v.members()) {
            const std::string field = path + "." + env;
            std::optional<maps::EnvironmentId> id;
            for (auto e : {maps::EnvironmentId::Desert, maps::EnvironmentId::City, maps::EnvironmentId::Arabic,
                           maps::EnvironmentId::Ship})
                if (env == maps::EnvironmentName(e)) id = e;
            if (!id) {
                Problem(field, "not an environment (Desert, City, Arabic, Ship)", level);
                ok = false;
            } else if (!spot.isString() || !maps::Spot(*id, spot.AsString())) {
                Problem(field, "no spot \"" + (spot.isString() ? spot.AsString() : std::string("?")) + "\" on the " + env + " map", level);
                ok = false;
            } else {
                // Only spots found on their map are stored, so a refused one never reaches `out`,
                // though the placement as a whole is then marked bad.
                out.spots[env] = spot.AsString();
            }
        }
        return ok;
    }
    // The array `key` of a level entry (absent: none), at most kMaxPerKind long.
    const json* List(const json& entry, const std::string& path, const char* key, int level) {
        // An absent list is allowed and gives null without a problem, which the callers treat as
        // nothing to read.
        if (!entry.Contains(key)) return nullptr;
        const json& v = entry[key];
        if (!v.isArray()) {
            Problem(path + "." + key, "expected a list", level);
            return nullptr;
        }
        // A list that is too long is refused whole rather than cut, so none of its entries are
        // placed.
        if (v.size() > static_cast<std::size_t>(HazardData::kMaxPerKind)) {
            Problem(path + "." + key, "more than " + std::to_string(HazardData::kMaxPerKind) + " entries", level);
            return nullptr;
        }
        return &v;
    }

    HazardData& data;
};

// Builds the path of a list entry: "levels[0]", "cameras" and 2 give "levels[0].cameras[2]".
std::string Index(const std::string& path, const char* key, std::size_t i) {
    return path + "." + key + "[" + std::to_string(i) + "]";
}

// Reads one level entry into data.levels. The order matters: the rules at the end look at the
// finished lists, so every list must be read before them. siteNames is shared by all calls of one
// Parse, which lets it find bomb site names repeated across levels.
void ReadLevel(Reader& r, const json& entry, const std::string& path, std::set<std::string>& siteNames) {
    HazardData& data = r.data;
    if (!entry.isObject() || !entry.Contains("level") || !entry["level"].isInteger()) {
        // No level number is known yet, so the problem carries level -1 and ProblemsOf lists it
        // for every level.
        r.Problem(path + ".level", "missing or not an integer");
        return;
    }
    const std::int64_t number = entry["level"].AsInteger();
    // The range is checked on the 64-bit value, before the cast to int could change it.
    if (number < 0 || number > MissionData::kHighestLevel) {
        r.Problem(path + ".level", "outside 0.." + std::to_string(MissionData::kHighestLevel));
        return;
    }
    const int level = static_cast<int>(number);
    // The first entry for a level wins; a later one is skipped whole and not merged into it.
    if (data.levels.count(level)) {
        r.Problem(path + ".level", "a second entry for this level", level);
        return;
    }
    LevelHazards& h = data.levels[level];
    h.level = level;
    std::set<std::string> names;
    // Keeps names unique among the cameras, simple placements and bomb sites of this level, which
    // Find relies on. The first holder of a name keeps it and the later one is marked bad. An
    // empty name is passed over because Placement has already reported it.
    auto named = [&](HazardPlacement& p, const std::string& field) {
        if (!p.name.empty() && !names.insert(p.name).second) {
            r.Problem(field + ".name", "\"" + p.name + "\" names another placement of this level", level);
            p.ok = false;
        }
    };

    if (const json* list = r.List(entry, path, "cameras", level))
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = Index(path, "cameras", i);
            CameraPlacement c;
            c.ok = r.Placement((*list)[i], field, level, c);
            const json& e = (*list)[i];
            if (e.Contains("mount")) {
                if (auto m = r.String(e, field, "mount", level); m && (*m == "pole" || *m == "wall")) c.mount = *m;
                else {
                    // Without a value, String has already reported the problem; this message is
                    // for a string that is neither of the two words.
                    if (m) r.Problem(field + ".mount", "expected \"pole\" or \"wall\"", level);
                    c.ok = false;
                }
            }
            if (e.Contains("enemy")) {
                if (auto en = r.String(e, field, "enemy", level); en && prefabs::ByName(*en)) c.enemy = *en;
                else {
                    if (en) r.Problem(field + ".enemy", "unknown prefab \"" + *en + "\"", level);
                    c.ok = false;
                }
            }
            // Spawn points are required, unlike mount and enemy, which keep the defaults of
            // CameraPlacement when they are absent.
            const json& points = e["spawnPoints"];
            if (!points.isArray() || points.size() == 0) {
                r.Problem(field + ".spawnPoints", "a camera needs at least one reinforcement spawn point", level);
                c.ok = false;
            } else {
                for (std::size_t k = 0; k < points.size() && k < static_cast<std::size_t>(HazardData::kMaxPerKind); ++k) {
                    const std::string pf = field + ".spawnPoints[" + std::to_string(k) + "]";
                    if (auto p = r.Vec3(points[k], pf, level); p && r.Ground(*p, pf, level)) c.spawnPoints.push_back(*p);
                    else c.ok = false;
                }
            }
            named(c, field);
            // Bad cameras are stored as well. This keeps the index in the vector equal to the
            // index in the file, and the later rules build their field paths from it. The other
            // lists do the same.
            h.cameras.push_back(std::move(c));
        }
    // Reads a list whose entries have nothing beyond the shared placement fields.
    auto simple = [&](const char* key, std::vector<HazardPlacement>& out) {
        if (const json* list = r.List(entry, path, key, level))
            for (std::size_t i = 0; i < list->size(); ++i) {
                HazardPlacement p;
                p.ok = r.Placement((*list)[i], Index(path, key, i), level, p);
                named(p, Index(path, key, i));
                out.push_back(std::move(p));
            }
    };
    simple("alarmSwitches", h.alarmSwitches);
    simple("gasVents", h.gasVents);
    simple("escapePoints", h.escapePoints);
    simple("edgeClimbs", h.edgeClimbs);
    // A ledge stands where its map has room for it, so it goes only where a spot names the place.
    for (std::size_t i = 0; i < h.edgeClimbs.size(); ++i)
        if (h.edgeClimbs[i].ok && h.edgeClimbs[i].spots.empty()) {
            // Entries already marked bad are skipped, so refused spots do not bring a second
            // problem. Absent spots and an empty object both end up here.
            r.Problem(Index(path, "edgeClimbs", i) + ".spots", "an edge climb needs the map spot of its ledge", level);
            h.edgeClimbs[i].ok = false;
        }
    if (const json* list = r.List(entry, path, "bombSites", level))
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = Index(path, "bombSites", i);
            BombSitePlacement b;
            b.ok = r.Placement((*list)[i], field, level, b);
            const json& e = (*list)[i];
            // The widget must be given, and only the name in kProgressWidget is accepted.
            if (auto w = r.String(e, field, "progressWidget", level)) {
                if (*w == HazardData::kProgressWidget) b.progressWidget = *w;
                else {
                    r.Problem(field + ".progressWidget", "unknown widget \"" + *w + "\" (the HUD has \"BombProgress\")", level);
                    b.ok = false;
                }
            } else {
                b.ok = false;
            }
            // The site's name is its saved key: it must be the only one in the game and not an
            // enemy's kill key.
            if (!b.name.empty()) {
                // A prefab name is refused before it can enter siteNames, so that set holds only
                // names that are possible as saved keys.
                if (prefabs::ByName(b.name)) {
                    r.Problem(field + ".name", "\"" + b.name + "\" is a prefab name, which is also a kill key", level);
                    b.ok = false;
                } else if (!siteNames.insert(b.name).second) {
                    r.Problem(field + ".name", "\"" + b.name + "\" names a bomb site of another level", level);
                    b.ok = false;
                }
            }
            named(b, field);
            h.bombSites.push_back(std::move(b));
        }
    if (const json* list = r.List(entry, path, "arrows", level))
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = Index(path, "arrows", i);
            ArrowPlacement a;
            // An entry that is not an object is replaced by an empty one, so String reports its
            // target as missing. Whether the target exists is checked further down, against the
            // finished lists.
            if (auto t = r.String((*list)[i].isObject() ? (*list)[i] : json::Object(), field, "target", level)) a.target = *t;
            else a.ok = false;
            h.arrows.push_back(std::move(a));
        }

    // Rules across the level's entries.
    if (entry.Contains("numberOfTargets")) {
        const json& n = entry["numberOfTargets"];
        // The upper limit is the number of sites listed, including those marked bad. Two sites
        // allow 1 or 2; a 3 is refused and marks both sites bad. In a level without sites no
        // number fits, so the key itself becomes a problem.
        if (!n.isInteger() || n.AsInteger() < 1 || n.AsInteger() > static_cast<std::int64_t>(h.bombSites.size())) {
            r.Problem(path + ".numberOfTargets",
                      "expected 1.." + std::to_string(h.bombSites.size()) + " (one per bomb site at most)", level);
            for (auto& b : h.bombSites) b.ok = false;
        } else {
            h.numberOfTargets = static_cast<int>(n.AsInteger());
        }
    } else if (!h.bombSites.empty()) {
        // The count is required only where there are sites; without it none of them is placed.
        r.Problem(path + ".numberOfTargets", "missing: the level has bomb sites", level);
        for (auto& b : h.bombSites) b.ok = false;
    }
    for (std::size_t i = 0; i < h.escapePoints.size(); ++i)
        if (h.bombSites.empty()) {
            r.Problem(Index(path, "escapePoints", i), "an escape point needs bomb sites whose targets it waits for", level);
            h.escapePoints[i].ok = false;
        }
    for (std::size_t i = 0; i < h.alarmSwitches.size(); ++i)
        if (h.cameras.empty()) {
            r.Problem(Index(path, "alarmSwitches", i), "an alarm switch needs a camera that raises the alarm", level);
            h.alarmSwitches[i].ok = false;
        }
    // Arrows already marked bad have had their target reported, so they are not looked up again.
    for (std::size_t i = 0; i < h.arrows.size(); ++i)
        if (h.arrows[i].ok && !h.Find(h.arrows[i].target)) {
            r.Problem(Index(path, "arrows", i) + ".target", "\"" + h.arrows[i].target + "\" is no placement of this level", level);
            h.arrows[i].ok = false;
        }
    // Spawn points stand clear of each other and of every other placement.
    std::vector<std::pair<glm::vec3, std::string>> taken;
    // Gathers the positions that spawn points must keep away from. All placements go in before the
    // first spawn point is tested, so the order of the lists in the file makes no difference.
    // Arrows have no position and are left out.
    auto take = [&](const HazardPlacement& p) { taken.emplace_back(p.position, p.name); };
    for (const auto& v : {&h.alarmSwitches, &h.gasVents, &h.escapePoints, &h.edgeClimbs})
        for (const auto& p : *v) take(p);
    for (const auto& p : h.bombSites) take(p);
    // A camera's own position counts too, so its reinforcements must also stand clear of it.
    for (const auto& c : h.cameras) take(c);
    for (std::size_t ci = 0; ci < h.cameras.size(); ++ci) {
        CameraPlacement& c = h.cameras[ci];
        for (std::size_t k = 0; k < c.spawnPoints.size(); ++k) {
            const glm::vec3 p = c.spawnPoints[k];
            for (const auto& [at, what] : taken) {
                const glm::vec3 d = p - at;
                // Distance is measured on the ground and height is ignored: offsets of 3 across, 2
                // up and 4 ahead make 5. A point exactly at the clearance is accepted.
                if (std::sqrt(d.x * d.x + d.z * d.z) < HazardData::kSpawnClearance) {
                    // to_string writes six decimals, and the first three characters are enough for
                    // a clearance below 10: "1.500000" would read "1.5".
                    r.Problem(Index(path, "cameras", ci) + ".spawnPoints[" + std::to_string(k) + "]",
                              "not free: within " + std::to_string(HazardData::kSpawnClearance).substr(0, 3) + " of " + what, level);
                    c.ok = false;
                }
            }
            // Added only after its own test, so a point is never compared with itself, and two
            // points that are too close give one problem, at the later one.
            taken.emplace_back(p, c.name + " spawn point " + std::to_string(k));
        }
    }
}


// Holds the one shared HazardData, loaded when first asked for. Set goes through here as well, so
// calling it first still loads the file before replacing the result.
HazardData& Current() {
    static HazardData data = HazardData::Load(MissionData::DefaultDir());
    return data;
}

}  // namespace

// Searches cameras, then the simple placements, then bomb sites, and returns the first match even
// if it is marked bad. The pointer leads into the level's vectors and must not be kept across a
// change to them.
const HazardPlacement* LevelHazards::Find(const std::string& name) const {
    for (const auto& c : cameras)
        if (c.name == name) return &c;
    for (const auto* v : {&alarmSwitches, &gasVents, &escapePoints, &edgeClimbs})
        for (const auto& p : *v)
            if (p.name == name) return &p;
    for (const auto& b : bombSites)
        if (b.name == name) return &b;
    return nullptr;
}

HazardData HazardData::Parse(const std::optional<std::string>& text) {
    HazardData data;
    Reader r(data);
    // `document` and `levels` point into this object, so it has to live until the last level is
    // read.
    platform::JsonParse parsed;
    const json* document = r.Document(text, parsed);
    const json* levels = document ? r.RequiredList(*document, "levels") : nullptr;
    // The reason is already among the problems; the caller gets data without levels.
    if (!levels) return data;
    std::set<std::string> siteNames;
    for (std::size_t i = 0; i < levels->size(); ++i)
        ReadLevel(r, (*levels)[i], "levels[" + std::to_string(i) + "]", siteNames);
    return data;
}

HazardData HazardData::Load(const std::string& dir) {
    // The result of reading is passed on unjudged: when there is no text, Document turns that into
    // a "(file)" problem.
    return Parse(MissionData::ReadFile((std::filesystem::path(dir) / kFile).string()));
}

const HazardData& HazardData::Get() { return Current(); }
// Replaces the contents of the object Get refers to. References from Get then show the new data,
// but pointers taken earlier from ForLevel must be fetched again.
void HazardData::Set(HazardData data) { Current() = std::move(data); }

// Null means that no entry was accepted for the level. A listed level gives a result even if all
// its placements are bad, so callers still have to look at ok.
const LevelHazards* HazardData::ForLevel(int level) const {
    auto it = levels.find(level);
    return it == levels.end() ? nullptr : &it->second;
}

std::string HazardData::Text(const DataProblem& p) {
    // A missing target in level 3 reads "FILE: level 3: levels[0].arrows[1].target: missing"; with
    // level -1 the "level" part is dropped.
    return p.file + ": " + (p.level >= 0 ? "level " + std::to_string(p.level) + ": " : std::string()) + p.field + ": " + p.what;
}

std::vector<std::string> HazardData::ProblemsOf(int level) const {
    std::vector<std::string> out;
    for (const DataProblem& p : problems)
        if (p.level == level || p.level < 0) out.push_back(Text(p));
    return out;
}
