/*
 * Turns the AI roles file of the levels into `AiData`, collecting readable problems instead of
 * throwing or stopping at the first mistake. `Parse` walks the document through a `Reader`,
 * `ReadLevel` stores one entry per level number, and `ReadSoldier` judges each soldier or ally on
 * its own through its `ok` flag. Two later checks need knowledge the file lacks: `CrossCheck`
 * compares level object indices with the mission data, and `OffMeshProblems` tests points against
 * a navmesh supplied by callbacks. The shared copy behind `Get` is loaded and cross-checked on
 * first use, and `Set` replaces it.
 */
#include "content/levels/AiData.h"

#include "content/levels/FieldReader.h"
#include "platform/data/Json.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using json = platform::JsonValue;

namespace {

// Works directly on the `AiData` handed to it, which must therefore outlive the reader.
class Reader : public FieldReader {
public:
    explicit Reader(AiData& data) : FieldReader(AiData::kFile, data.problems), data(data) {}

    // Fails at the first bad waypoint, and the points before it are then already in `out`. A
    // caller that wants all or nothing passes a temporary, as `ReadLevel` does.
    bool Route(const json& v, const std::string& field, int level, std::vector<glm::vec3>& out) {
        if (!v.isArray() || v.size() == 0) {
            Problem(field, "expected a list of [x, y, z] waypoints", level);
            return false;
        }
        if (v.size() > static_cast<std::size_t>(AiData::kMaxWaypoints)) {
            Problem(field, "more than " + std::to_string(AiData::kMaxWaypoints) + " waypoints", level);
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = field + "[" + std::to_string(i) + "]";
            auto p = Vec3(v[i], at, level);
            if (!p || !Ground(*p, at, level)) return false;
            out.push_back(*p);
        }
        return true;
    }
    // A missing key leaves `out` untouched and counts as success, so callers set the default
    // first. A present but wrong value also leaves `out` alone, but reports a problem and returns
    // false. Only the `bool`, `int` and `std::string` specialisations below have a body; another
    // type would not link.
    template <class T>
    bool Optional(const json& e, const char* key, const std::string& path, int level, T& out);

    AiData& data;
};

template <>
bool Reader::Optional<bool>(const json& e, const char* key, const std::string& path, int level, bool& out) {
    if (!e.Contains(key)) return true;
    if (!e[key].isBool()) {
        Problem(path + "." + key, "expected true or false", level);
        return false;
    }
    out = e[key].AsBool();
    return true;
}
template <>
bool Reader::Optional<int>(const json& e, const char* key, const std::string& path, int level, int& out) {
    if (!e.Contains(key)) return true;
    // Any int passes here; each field's own range is checked where it is used.
    auto n = Integer(e[key], path + "." + key, level, INT_MIN, INT_MAX);
    if (n) out = *n;
    return n.has_value();
}
// An empty string is refused rather than taken as "not given"; to get the default, the key has to
// be left out.
template <>
bool Reader::Optional<std::string>(const json& e, const char* key, const std::string& path, int level,
                                   std::string& out) {
    if (!e.Contains(key)) return true;
    if (!e[key].isString() || e[key].AsString().empty()) {
        Problem(path + "." + key, "expected a non-empty string", level);
        return false;
    }
    out = e[key].AsString();
    return true;
}

// Carries on after a bad field so that one pass reports as many mistakes as possible. `names` is
// shared by the whole level and catches both repeated ally names and level objects given two
// roles. The role is returned even when it is faulty, so users must look at `ok` before relying on
// its fields.
SoldierRole ReadSoldier(Reader& r, const json& e, const std::string& path, int level, bool ally,
                        std::set<std::string>& names) {
    SoldierRole s;
    if (!e.isObject()) {
        r.Problem(path, "expected an object", level);
        s.ok = false;
        return s;
    }
    bool ok = true;
    if (ally) {
        s.faction = 1;
        if (!e["name"].isString() || e["name"].AsString().empty()) {
            r.Problem(path + ".name", "missing or not a non-empty string", level);
            ok = false;
        } else if (!names.insert(e["name"].AsString()).second) {
            r.Problem(path + ".name", "\"" + e["name"].AsString() + "\" is used twice in the level", level);
            ok = false;
        } else {
            s.name = e["name"].AsString();
        }
        // The read stands to the left of `&&` here and below: with `ok` first, an earlier mistake
        // would short-circuit the call, and the field would be neither read nor checked.
        ok = r.Optional(e, "faction", path, level, s.faction) && ok;
        if (s.faction != 1 && s.faction != 3) {
            r.Problem(path + ".faction", "expected 1 (the player's side) or 3 (everybody's enemy)", level);
            ok = false;
        }
        if (!e.Contains("position")) {
            r.Problem(path + ".position", "missing", level);
            ok = false;
        } else if (auto p = r.Vec3(e["position"], path + ".position", level);
                   p && r.Ground(*p, path + ".position", level)) {
            s.position = *p;
        } else {
            ok = false;
        }
        if (e.Contains("yaw")) {
            if (auto y = r.Angle(e["yaw"], path + ".yaw", level))
                s.yaw = *y;
            else
                ok = false;
        }
    } else {
        // The index must be whole: 2.5 differs from its floor 2 and is refused. The upper limit
        // here is the general one for any level; `CrossCheck` applies the level's real count.
        const double index = e["levelObject"].AsNumber();
        if (!e["levelObject"].isNumber() || index != std::floor(index) || index < 0 ||
            index >= MissionData::kMaxObjectsPerObjective) {
            r.Problem(path + ".levelObject", "expected the index of one of the level's levelObjects", level);
            ok = false;
        } else if (!names.insert("#" + std::to_string(static_cast<int>(e["levelObject"].AsNumber()))).second) {
            // Level object 4 enters the set as "#4", so a second entry with index 4 fails to
            // insert.
            r.Problem(path + ".levelObject", "that level object has a role already", level);
            ok = false;
        } else {
            s.levelObject = static_cast<int>(e["levelObject"].AsNumber());
        }
    }
    ok = r.Optional(e, "role", path, level, s.role) && ok;
    if (s.role != "watch" && s.role != "patrol" && s.role != "hunt") {
        r.Problem(path + ".role", "expected \"watch\", \"patrol\" or \"hunt\", got \"" + s.role + "\"", level);
        ok = false;
    }
    if (ally && s.role == "hunt") {
        r.Problem(path + ".role", "a hunter is always an enemy: give the role to a level object", level);
        ok = false;
    }
    if (e.Contains("route")) ok = r.Route(e["route"], path + ".route", level, s.route) && ok;
    if (s.role == "patrol" && !e.Contains("route")) {
        r.Problem(path + ".route", "a patrol needs a route", level);
        ok = false;
    }
    ok = r.Optional(e, "firstWaypoint", path, level, s.firstWaypoint) && ok;
    // `firstWaypoint` counts from 1: a route of three points accepts 1, 2 and 3, and refuses 0 and
    // 4. Without a route the number is not checked.
    if (!s.route.empty() && (s.firstWaypoint < 1 || s.firstWaypoint > static_cast<int>(s.route.size()))) {
        r.Problem(path + ".firstWaypoint", "expected 1.." + std::to_string(s.route.size()), level);
        ok = false;
    }
    // This default depends on the faction, so it has to come after the faction is read and before
    // the file's own `followOnUse` may override it. Allies of faction 1 start with true, those of
    // faction 3 with false. For level objects it stays false, and the key is not read.
    s.followOnUse = s.faction == 1 && ally;
    ok = r.Optional(e, "patrolOnce", path, level, s.patrolOnce) && ok;
    ok = r.Optional(e, "walk", path, level, s.walk) && ok;
    if (ally) ok = r.Optional(e, "followOnUse", path, level, s.followOnUse) && ok;
    ok = r.Optional(e, "voice", path, level, s.voice) && ok;
    s.ok = ok;
    return s;
}

void ReadLevel(Reader& r, const json& e, const std::string& path, std::set<int>& seen) {
    if (!e.isObject()) {
        r.Problem(path, "expected an object");
        return;
    }
    if (!e["level"].isNumber() || e["level"].AsNumber() != std::floor(e["level"].AsNumber()) ||
        e["level"].AsNumber() < 0 || e["level"].AsNumber() > MissionData::kHighestLevel) {
        r.Problem(path + ".level", "expected a level number 0.." + std::to_string(MissionData::kHighestLevel));
        return;
    }
    const int level = static_cast<int>(e["level"].AsNumber());
    // The first entry for a level wins; a repeat is reported and dropped whole, not merged.
    if (!seen.insert(level).second) {
        r.Problem(path + ".level", "level " + std::to_string(level) + " is listed twice", level);
        return;
    }
    LevelAi out;
    out.level = level;
    if (e.Contains("objectiveRoute")) {
        // Read into a temporary so that a route with one bad point leaves `objectiveRoute` as it
        // was, not half filled.
        std::vector<glm::vec3> route;
        if (r.Route(e["objectiveRoute"], path + ".objectiveRoute", level, route)) out.objectiveRoute = std::move(route);
    }
    std::set<std::string> names;
    for (const char* key : {"soldiers", "allies"}) {
        const json& list = e[key];
        const std::string at = path + "." + key;
        if (e.Contains(key) && !list.isArray()) r.Problem(at, "expected a list", level);
        // An overlong list is reported once and cut: the loop below still reads the first
        // `kMaxSoldiers` entries.
        if (list.size() > static_cast<std::size_t>(AiData::kMaxSoldiers))
            r.Problem(at, "more than " + std::to_string(AiData::kMaxSoldiers) + " entries", level);
        const bool ally = key[0] == 'a';
        // Faulty roles are pushed too, which keeps each index equal to the entry's place in the
        // file; `CrossCheck` and `OffMeshProblems` name entries by that index.
        for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(AiData::kMaxSoldiers); ++i)
            (ally ? out.allies : out.soldiers)
                .push_back(ReadSoldier(r, list[i], at + "[" + std::to_string(i) + "]", level, ally, names));
    }
    r.data.levels[level] = std::move(out);
}

// The cross-check runs only in this first load. Data given to `Set` goes in as it is, so its
// caller runs `CrossCheck` beforehand if it is wanted.
AiData& Current() {
    static AiData data = [] {
        AiData d = AiData::Load(MissionData::DefaultDir());
        d.CrossCheck(MissionData::Get());
        return d;
    }();
    return data;
}

}  // namespace

// Without a usable "levels" list the result simply holds no levels; callers learn the reason from
// `problems`, not from a failure value.
AiData AiData::Parse(const std::optional<std::string>& text) {
    AiData data;
    Reader r(data);
    platform::JsonParse parsed;
    const json* document = r.Document(text, parsed);
    const json* levels = document ? r.RequiredList(*document, "levels") : nullptr;
    if (!levels) return data;
    std::set<int> seen;
    for (std::size_t i = 0; i < levels->size(); ++i)
        ReadLevel(r, (*levels)[i], "levels[" + std::to_string(i) + "]", seen);
    return data;
}

AiData AiData::Load(const std::string& dir) {
    return Parse(MissionData::ReadFile((std::filesystem::path(dir) / kFile).string()));
}
const AiData& AiData::Get() { return Current(); }
void AiData::Set(AiData data) { Current() = std::move(data); }

// Returns null for a level without an entry. The pointer leads into this object's own map, so one
// obtained through `Get` must not be kept across a `Set`.
const LevelAi* AiData::ForLevel(int level) const {
    auto it = levels.find(level);
    return it == levels.end() ? nullptr : &it->second;
}

// Each run appends its findings to `problems`, so a second run on the same data would list them
// twice.
void AiData::CrossCheck(const MissionData& missions) {
    for (auto& [level, l] : levels) {
        // The level is a valid index because `ReadLevel` admits only 0 to `kHighestLevel`. A level
        // with no mission data counts as having 0 objects, which refuses every index; with 5
        // objects, index 4 passes and 5 does not.
        const auto& read = missions.levels[static_cast<std::size_t>(level)];
        const int count = read ? static_cast<int>(read->levelObjects.size()) : 0;
        for (std::size_t i = 0; i < l.soldiers.size(); ++i) {
            SoldierRole& s = l.soldiers[i];
            if (s.levelObject < count) continue;
            problems.push_back({kFile, "level " + std::to_string(level) + " soldiers[" + std::to_string(i) + "].levelObject",
                                "the level has " + std::to_string(count) + " level objects (levels.json)", level});
            s.ok = false;
        }
    }
}

std::vector<std::string> AiData::ProblemsOf(int level) const {
    std::vector<std::string> out;
    // Problems with a negative level belong to no single level and are therefore listed for each
    // one asked about.
    for (const DataProblem& p : problems)
        if (p.level == level || p.level < 0)
            out.push_back(p.file + ": " + (p.level >= 0 ? "level " + std::to_string(p.level) + ": " : "") + p.field +
                          ": " + p.what);
    return out;
}

// Points are converted by `toWorld` before `onMesh` sees them, so the two callbacks must agree on
// the same world space. The findings are only returned: neither `problems` nor any `ok` flag
// changes, and roles already marked faulty are checked as well.
std::vector<std::string> AiData::OffMeshProblems(int level, const std::function<glm::vec3(glm::vec3)>& toWorld,
                                                 const std::function<bool(glm::vec3)>& onMesh) const {
    std::vector<std::string> out;
    const LevelAi* l = ForLevel(level);
    if (!l) return out;
    const std::string head = std::string(kFile) + ": level " + std::to_string(level) + ": ";
    auto check = [&](glm::vec3 p, const std::string& field) {
        if (!onMesh(toWorld(p))) out.push_back(head + field + ": not on the navmesh");
    };
    for (const char* key : {"soldiers", "allies"}) {
        const auto& list = key[0] == 'a' ? l->allies : l->soldiers;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const SoldierRole& s = list[i];
            const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
            // An entry tied to a level object has no position of its own in this file, so only its
            // route is checked.
            if (s.levelObject < 0) check(s.position, path + ".position");
            for (std::size_t k = 0; k < s.route.size(); ++k) check(s.route[k], path + ".route[" + std::to_string(k) + "]");
        }
    }
    for (std::size_t k = 0; k < l->objectiveRoute.size(); ++k)
        check(l->objectiveRoute[k], "objectiveRoute[" + std::to_string(k) + "]");
    return out;
}
