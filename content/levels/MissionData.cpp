/*
 * Turns the texts of three JSON files into MissionData and gathers what is wrong with them as a
 * list of problems, so that bad content makes levels unplayable without ending the load. Load
 * reads the files from a folder and passes them to Parse, which runs the three Read functions
 * through a Reader and finishes with Validate for the rules that span several fields or files. The
 * problems list is shared by these steps, and CheckPlayable decides from it alone. Get and Set
 * work on a single instance that is loaded at the first use of either.
 */
#include "content/levels/MissionData.h"

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include "platform/data/Json.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <glm/vector_relational.hpp>

using json = platform::JsonValue;

namespace {

// These names serve as file names in Load, as keys of the map given to Parse and as the file label
// of a problem, so the three uses have to agree.
const char* const kLevelsFile = "levels.json";
const char* const kBriefingsFile = "briefings.json";
const char* const kTimersFile = "timers.json";

// Records problems while reading one file.
class Reader {
public:
    Reader(MissionData& data, std::string file) : data(data), file(std::move(file)) {}

    // A problem left at level -1 belongs to no single level, and CheckPlayable then refuses all of
    // them. Pass the level number wherever it is known, so that a fault stops only its own level.
    void Problem(const std::string& field, const std::string& what, int level = -1) {
        data.problems.push_back({file, field, what, level});
    }

    // The pointer leads into `parent` and is valid only as long as that document lives. A parent
    // that is not an object counts as lacking the key, so callers may pass a list element without
    // checking its kind first.
    const json* Member(const json& parent, const std::string& path, const char* key, int level) {
        if (!parent.isObject() || !parent.Contains(key)) {
            Problem(path + "." + key, "missing", level);
            return nullptr;
        }
        return &parent[key];
    }
    std::optional<int> Int(const json& parent, const std::string& path, const char* key, int level) {
        const json* v = Member(parent, path, key, level);
        if (!v) return std::nullopt;
        // The range is tested on the parsed integer before the cast, so 3000000000 becomes a
        // problem instead of an altered int.
        if (!v->isInteger() || v->AsInteger() < INT32_MIN || v->AsInteger() > INT32_MAX) {
            Problem(path + "." + key, "expected an integer", level);
            return std::nullopt;
        }
        return static_cast<int>(v->AsInteger());
    }
    std::optional<float> Number(const json& v, const std::string& field, int level) {
        if (!v.isNumber()) {
            Problem(field, "expected a number", level);
            return std::nullopt;
        }
        // Clamped as a double: a value beyond a float's range has no float to convert to, and
        // one that large is refused by the range check of its field (the map, degrees).
        if (!std::isfinite(v.AsNumber())) {
            Problem(field, "expected a finite number", level);
            return std::nullopt;
        }
        return static_cast<float>(std::clamp(v.AsNumber(), double(-FLT_MAX), double(FLT_MAX)));
    }
    std::optional<glm::vec3> Vec3(const json& parent, const std::string& path, const char* key, int level) {
        const json* v = Member(parent, path, key, level);
        if (!v) return std::nullopt;
        const std::string field = path + "." + key;
        if (!v->isArray() || v->size() != 3) {
            Problem(field, "expected [x, y, z]", level);
            return std::nullopt;
        }
        glm::vec3 out{};
        for (int i = 0; i < 3; ++i) {
            auto n = Number((*v)[static_cast<std::size_t>(i)], field + "[" + std::to_string(i) + "]", level);
            // The first bad component ends the reading, so a point adds at most one problem;
            // Number has already recorded it.
            if (!n) return std::nullopt;
            out[i] = *n;
        }
        // Every point a level names is on the mission map.
        const glm::vec3 &lo = MissionData::kMapMin, &hi = MissionData::kMapMax;
        // The limits themselves are allowed: x = 250 passes, x = 250.5 is refused. One component
        // outside is enough to refuse the point.
        if (glm::any(glm::lessThan(out, lo)) || glm::any(glm::greaterThan(out, hi))) {
            char bounds[96];
            std::snprintf(bounds, sizeof bounds, "off the map (x %g..%g, y %g..%g, z %g..%g)", lo.x, hi.x, lo.y, hi.y,
                          lo.z, hi.z);
            Problem(field, bounds, level);
            return std::nullopt;
        }
        return out;
    }
    std::optional<std::string> String(const json& parent, const std::string& path, const char* key, int level) {
        const json* v = Member(parent, path, key, level);
        if (!v) return std::nullopt;
        if (!v->isString()) {
            Problem(path + "." + key, "expected a string", level);
            return std::nullopt;
        }
        return v->AsString();
    }
    std::optional<Pose> ReadPose(const json& parent, const std::string& path, const char* key, int level) {
        const json* v = Member(parent, path, key, level);
        if (!v) return std::nullopt;
        const std::string field = path + "." + key;
        // Position and yaw are both read before either result is tested, so a pose with two faults
        // reports both in one run.
        auto position = Vec3(*v, field, "position", level);
        const json* yaw = Member(*v, field, "yaw", level);
        auto y = yaw ? Number(*yaw, field + ".yaw", level) : std::nullopt;
        // Either sign is allowed and both ends count as valid: -360 and 360 pass, 361 does not.
        // Resetting the value makes the pose fail below.
        if (y && std::fabs(*y) > 360.0f) {
            Problem(field + ".yaw", "expected degrees, -360..360", level);
            y.reset();
        }
        if (!position || !y) return std::nullopt;
        return Pose{*position, *y};
    }

    // The document, or null with a problem: missing, too large, too deep or not JSON.
    std::optional<json> Document(const std::map<std::string, std::string>& files) {
        // The reader's own file name is the lookup key. The problems recorded in this function
        // keep the default level -1, so a file that cannot be used blocks the whole level range.
        auto it = files.find(file);
        if (it == files.end()) {
            Problem("(file)", "missing");
            return std::nullopt;
        }
        // Tested before parsing, so an oversized text costs no parse. The filler text that
        // ReadFile returns for a file that is too large is turned into a problem here as well.
        if (it->second.size() > MissionData::kMaxFileBytes) {
            Problem("(file)", "larger than " + std::to_string(MissionData::kMaxFileBytes) + " bytes");
            return std::nullopt;
        }
        platform::JsonParse parsed = platform::ParseJson(
            it->second, platform::JsonLimits{MissionData::kMaxFileBytes, MissionData::kMaxDepth});
        // Checked ahead of the general failure below, so that the message names the depth limit
        // instead of passing on the parser's own text.
        if (parsed.error == platform::JsonParse::Error::TooDeep) {
            Problem("(file)", "nested deeper than " + std::to_string(MissionData::kMaxDepth) + " levels");
            return std::nullopt;
        }
        if (!parsed.value) {
            // The parser's message says where: "... parse error at line L, column C: ...".
            Problem("(file)", parsed.message);
            return std::nullopt;
        }
        // Warnings go to the log only. They are not added to the problems, so they do not stop a
        // level from being played.
        for (const std::string& w : parsed.warnings) platform::Log::Warning(file + ": " + w);
        return std::move(parsed.value);
    }

private:
    MissionData& data;
    std::string file;
};

// The comparison is exact, including case: "Kill" is accepted, "kill" gives nullopt and the caller
// reports it.
std::optional<ObjectiveTypes> ParseType(const std::string& name) {
    if (name == "Secure") return ObjectiveTypes::Secure;
    if (name == "Kill") return ObjectiveTypes::Kill;
    if (name == "Rescue") return ObjectiveTypes::Rescue;
    return std::nullopt;
}

// Reads one entry of the levels list. A fault clears `ok` but reading goes on, so one run lists
// the faults of the whole entry, and only at the end is the level dropped. Wherever `ok` is
// cleared a problem with this level number must be recorded too, or the dropped level would later
// be called "missing" by Validate.
std::optional<LevelData> ReadLevel(Reader& r, const json& v, const std::string& path, int level) {
    LevelData out;
    out.level = level;
    bool ok = true;
    // Stores a value that was read, or marks the level as failed and leaves the target at its
    // default. The Reader call that produced the empty value has already recorded why.
    auto take = [&](auto value, auto& into) {
        if (value) into = *value; else ok = false;
    };
    if (auto forLevel = r.Int(v, path, "forLevel", level)) {
        // The level whose objectives these are: a number outside the levels starts none of them.
        if (*forLevel < 0 || *forLevel > MissionData::kHighestLevel) {
            r.Problem(
                path + ".forLevel",
                "level " + std::to_string(*forLevel) + " outside 0.." + std::to_string(MissionData::kHighestLevel),
                level);
            ok = false;
        } else {
            out.forLevel = *forLevel;
        }
    } else {
        ok = false;
    }
    take(r.Int(v, path, "totalKillCount", level), out.totalKillCount);
    take(r.Int(v, path, "mapPart", level), out.mapPart);
    // The list is required even when a level has no waves: an empty list is valid, an absent key
    // is a problem.
    if (const json* waves = r.Member(v, path, "reinforcements", level)) {
        if (!waves->isArray() || waves->size() > static_cast<std::size_t>(MissionData::kMaxReinforcements)) {
            r.Problem(path + ".reinforcements",
                      "expected a list of at most " + std::to_string(MissionData::kMaxReinforcements) + " waves",
                      level);
            ok = false;
        } else {
            for (std::size_t i = 0; i < waves->size(); ++i) {
                const std::string wp = path + ".reinforcements[" + std::to_string(i) + "]";
                // Only the presence and integer form of the two numbers are checked here; Validate
                // checks their ranges. A half-filled wave can be appended because a failed level
                // is discarded as a whole.
                Reinforcement wave;
                take(r.Int((*waves)[i], wp, "kill", level), wave.kill);
                take(r.Int((*waves)[i], wp, "wave", level), wave.wave);
                out.reinforcements.push_back(wave);
            }
        }
    } else {
        ok = false;
    }
    take(r.ReadPose(v, path, "playerSpawn", level), out.playerSpawn);
    take(r.String(v, path, "missionStatement", level), out.missionStatement);

    if (const json* objectives = r.Member(v, path, "objectives", level)) {
        if (!objectives->isArray() || objectives->size() == 0) {
            r.Problem(path + ".objectives", "expected a non-empty list", level);
            ok = false;
        } else {
            for (std::size_t i = 0; i < objectives->size(); ++i) {
                const json& o = (*objectives)[i];
                const std::string op = path + ".objectives[" + std::to_string(i) + "]";
                ObjectiveData objective;
                if (auto type = r.String(o, op, "type", level)) {
                    if (auto t = ParseType(*type)) objective.type = *t;
                    else { r.Problem(op + ".type", "expected Secure, Kill or Rescue", level); ok = false; }
                } else {
                    ok = false;
                }
                // The point is optional at this stage. Validate reports a Secure or Rescue
                // objective that has none.
                if (o.isObject() && o.Contains("point")) {
                    if (objective.type == ObjectiveTypes::Kill) {
                        r.Problem(op + ".point", "only Secure and Rescue objectives have a point", level);
                        ok = false;
                    } else if (auto point = r.Vec3(o, op, "point", level)) {
                        objective.point = *point;
                    } else {
                        ok = false;
                    }
                }
                const json* objects = r.Member(o, op, "objects", level);
                if (objects && (!objects->isArray() || objects->size() > MissionData::kMaxObjectsPerObjective)) {
                    r.Problem(op + ".objects", "expected a list of at most " +
                              std::to_string(MissionData::kMaxObjectsPerObjective) + " objects", level);
                    // A list of the wrong kind or size is treated from here on like a missing one.
                    // 64 objects are accepted, 65 are not.
                    objects = nullptr;
                }
                // Leaves this objective out and goes on with the next, so faults in later
                // objectives are still reported.
                if (!objects) { ok = false; continue; }
                for (std::size_t j = 0; j < objects->size(); ++j) {
                    const json& e = (*objects)[j];
                    const std::string ep = op + ".objects[" + std::to_string(j) + "]";
                    ObjectiveObjectData entry;
                    take(r.String(e, ep, "prefab", level), entry.prefab);
                    if (!entry.prefab.empty() && !MissionData::IsKnownPrefab(entry.prefab)) {
                        r.Problem(ep + ".prefab", "unknown prefab \"" + entry.prefab + "\"", level);
                        ok = false;
                    }
                    // An absent flag keeps its default of false; a flag that is present must be a
                    // real boolean, so 0 or "true" is refused.
                    if (e.isObject() && e.Contains("disableOnNext")) {
                        if (e["disableOnNext"].isBool()) entry.disableOnNext = e["disableOnNext"].AsBool();
                        else { r.Problem(ep + ".disableOnNext", "expected true or false", level); ok = false; }
                    }
                    take(r.Vec3(e, ep, "spawnPoint", level), entry.spawnPoint);
                    take(r.Vec3(e, ep, "spawnpoint1", level), entry.spawnpoint1);
                    take(r.Vec3(e, ep, "spawnpoint2", level), entry.spawnpoint2);
                    objective.objects.push_back(entry);
                }
                out.objectives.push_back(std::move(objective));
            }
        }
    } else {
        ok = false;
    }

    // Unlike reinforcements and objectives, this list may be absent without a problem; the level
    // then has no objects of its own. The size limit is the one used for an objective's list.
    if (v.isObject() && v.Contains("levelObjects")) {
        const json& objects = v["levelObjects"];
        if (!objects.isArray() || objects.size() > MissionData::kMaxObjectsPerObjective) {
            r.Problem(path + ".levelObjects", "expected a list of at most " +
                      std::to_string(MissionData::kMaxObjectsPerObjective) + " objects", level);
            ok = false;
        } else {
            for (std::size_t j = 0; j < objects.size(); ++j) {
                const std::string ep = path + ".levelObjects[" + std::to_string(j) + "]";
                LevelObjectData entry;
                take(r.String(objects[j], ep, "prefab", level), entry.prefab);
                if (!entry.prefab.empty() && !MissionData::IsKnownPrefab(entry.prefab)) {
                    r.Problem(ep + ".prefab", "unknown prefab \"" + entry.prefab + "\"", level);
                    ok = false;
                }
                if (auto position = r.Vec3(objects[j], ep, "position", level)) entry.pose.position = *position;
                else ok = false;
                // Here yaw may be left out and stays 0, whereas ReadPose requires it. That is why
                // the position and the angle are read separately and the degree check is repeated.
                if (objects[j].isObject() && objects[j].Contains("yaw")) {
                    auto y = r.Number(objects[j]["yaw"], ep + ".yaw", level);
                    if (y && std::fabs(*y) > 360.0f) {
                        r.Problem(ep + ".yaw", "expected degrees, -360..360", level);
                        y.reset();
                    }
                    if (y)
                        entry.pose.yaw = *y;
                    else ok = false;
                }
                out.levelObjects.push_back(entry);
            }
        }
    }
    // All or nothing: a level that is returned had its required fields read without a fault, so
    // Validate can work on its values directly.
    if (!ok) return std::nullopt;
    return out;
}

// Places each entry by its "level" number, not by its position in the list, so entries may stand
// in any order. In problems the path uses the list position instead: "levels[3]" is the fourth
// entry, whatever its level.
void ReadLevels(MissionData& data, const std::map<std::string, std::string>& files) {
    Reader r(data, kLevelsFile);
    auto doc = r.Document(files);
    if (!doc) return;
    const json* list = r.Member(*doc, "(root)", "levels", -1);
    if (!list) return;
    if (!list->isArray()) {
        r.Problem("levels", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        const std::string path = "levels[" + std::to_string(i) + "]";
        // The level is not known yet, so a fault in the number itself is recorded with -1 and
        // blocks all levels.
        auto number = r.Int(v, path, "level", -1);
        if (!number) continue;
        if (*number < 0 || *number > MissionData::kHighestLevel) {
            r.Problem(path + ".level", "level " + std::to_string(*number) + " outside 0.." +
                      std::to_string(MissionData::kHighestLevel));
            continue;
        }
        // Indexing relies on the range check above and on Parse having sized the vector to
        // kHighestLevel + 1. The reference stays valid through ReadLevel, which adds to the
        // problems but does not touch the levels.
        auto& slot = data.levels[static_cast<std::size_t>(*number)];
        // A repeated number keeps the entry that was read first, but the problem still makes that
        // level unplayable. If the first entry was malformed the slot is empty and the second one
        // fills it; the problems of the first remain and go on blocking the level.
        if (slot) {
            r.Problem(path + ".level", "level " + std::to_string(*number) + " given twice", *number);
            continue;
        }
        // A level with a malformed field stays empty; its problems say why.
        slot = ReadLevel(r, v, path, *number);
    }
}

void ReadBriefings(MissionData& data, const std::map<std::string, std::string>& files) {
    Reader r(data, kBriefingsFile);
    auto doc = r.Document(files);
    if (!doc) return;
    const json* list = r.Member(*doc, "(root)", "Messages", -1);
    if (!list) return;
    if (!list->isArray()) {
        r.Problem("Messages", "expected a list of strings");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].isString()) {
            data.Messages.push_back((*list)[i].AsString());
        } else {
            // The list index is the level number, so a bad entry is charged to that level alone: a
            // number at index 3 stops level 3 and leaves level 4 playable.
            r.Problem("Messages[" + std::to_string(i) + "]", "expected a string", static_cast<int>(i));
            // The empty text holds the place. Without it the later briefings would move down by
            // one and belong to the wrong levels.
            data.Messages.emplace_back();
        }
    }
}

void ReadTimers(MissionData& data, const std::map<std::string, std::string>& files) {
    Reader r(data, kTimersFile);
    auto doc = r.Document(files);
    if (!doc) return;
    const json* list = r.Member(*doc, "(root)", "timeToCompleteLevels", -1);
    if (!list) return;
    if (!list->isArray()) {
        r.Problem("timeToCompleteLevels", "expected a list of " + std::to_string(MissionData::kTimerEntries) + " integers");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        // The kind is tested before the value is read as an integer. The upper end is 24 * 3600 =
        // 86400 seconds and is itself allowed; zero and negative times are refused.
        if (!v.isInteger() || v.AsInteger() <= 0 || v.AsInteger() > 24 * 3600) {
            r.Problem("timeToCompleteLevels[" + std::to_string(i) + "]", "expected seconds, 1..86400");
            // Keeps the later times at their index and the count unchanged, so one bad entry does
            // not also trigger the length check in Validate. The problem has level -1, so no level
            // can be played with it.
            data.timeToCompleteLevels.push_back(0);
        } else {
            data.timeToCompleteLevels.push_back(static_cast<int>(v.AsInteger()));
        }
    }
}


MissionData& Current() {
    // Initialised by the first call, which reads the files; later calls return the same object
    // without reading again.
    static MissionData data = MissionData::Load(MissionData::DefaultDir());
    return data;
}

}  // namespace

// Inserting into the set succeeds only for a line not seen before, which also removes repeats
// within one call: {a, b, a} returns {a, b}, and a following {b, c} returns {c}. The set is
// mutable, so this const method still changes what later calls return.
std::vector<std::string> ReportedProblems::New(const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (seen_.insert(line).second) out.push_back(line);
    return out;
}

// Both objective objects and level objects are checked against this one name. A level naming
// another prefab is refused until the name is accepted here.
bool MissionData::IsKnownPrefab(const std::string& name) { return name == "EnemySoldier"; }

MissionData MissionData::Parse(const std::map<std::string, std::string>& files) {
    MissionData data;
    // Has to come before ReadLevels, which writes to slots by level number. Slots that stay empty
    // tell Validate which levels were not read.
    data.levels.resize(kHighestLevel + 1);
    ReadLevels(data, files);
    ReadBriefings(data, files);
    ReadTimers(data, files);
    // Runs last because it compares levels with briefings and looks at the problems recorded so
    // far. Its findings therefore follow those of the readers in the list.
    data.Validate();
    return data;
}

std::optional<std::string> MissionData::ReadFile(const std::string& path, std::string* why) {
    platform::FileRead file = platform::ReadRegularFile(path, MissionData::kMaxFileBytes);
    // Returns a text of one byte over the limit, 4194305 spaces, in place of the content. The size
    // check in Document then refuses it with the same message as an oversized text given to Parse
    // directly.
    if (file.status == platform::FileRead::Status::TooLarge) return std::string(MissionData::kMaxFileBytes + 1, ' ');
    if (!file.ok()) {
        if (why) *why = file.error;
        return std::nullopt;
    }
    return std::move(file.bytes);
}

MissionData MissionData::Load(const std::string& dir) {
    std::map<std::string, std::string> files, unreadable;
    for (const char* name : {kLevelsFile, kBriefingsFile, kTimersFile}) {
        const std::string path = (std::filesystem::path(dir) / name).string();
        std::string why;
        // An absent file goes into neither map and keeps the plain "missing" that Document
        // records. Other failures are kept with their reason and path. The test compares the error
        // text itself, so the wording here must match that of ReadRegularFile.
        if (auto text = ReadFile(path, &why))
            files[name] = std::move(*text);
        else if (why != "no such file")
            unreadable[name] = why + ": " + path;
    }
    // A file that could not be read is simply not in the map, so Parse reports it as missing; the
    // loop below then puts the real reason into that problem.
    MissionData data = Parse(files);
    // The parser only knows the file is not there; something else in its place says what it is.
    for (DataProblem& p : data.problems)
        if (p.field == "(file)" && p.what == "missing" && unreadable.count(p.file)) p.what = unreadable[p.file];
    return data;
}

std::string MissionData::DefaultDir() {
    const std::string installed = platform::App::StreamingAssetsDir() + "/levels";
    std::error_code ec;
    // Anything under the installed name, a broken link too, makes the installed data the one read,
    // so its fault is reported instead of being hidden behind the source tree's copy.
    const auto kind = std::filesystem::symlink_status(std::filesystem::path(installed) / kLevelsFile, ec).type();
    // Only levels.json decides. If it is there, the briefings and timers come from the same
    // installed folder, even when they are absent from it.
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::none) return installed;
    return BLACKLINE_CONTENT_DATA_DIR;
}

const MissionData& MissionData::Get() { return Current(); }

// If nothing was loaded yet, Current() first loads the default data and this then replaces it.
// References obtained from Get() refer to the new data afterwards, but pointers to elements of the
// old vectors must not be kept across the call.
void MissionData::Set(MissionData data) { Current() = std::move(data); }

// Checks rules that need a complete level, several fields together or more than one file. It only
// adds problems and changes no data, and it guarantees that an empty level slot has at least one
// problem, which CheckPlayable depends on.
void MissionData::Validate() {
    for (int l = 0; l <= kHighestLevel; ++l) {
        const std::optional<LevelData>& level = levels[static_cast<std::size_t>(l)];
        // Taken before this pass adds anything for the level. A slot emptied by a malformed field
        // already has a problem with its number, so it is not called missing as well.
        const bool reported = std::any_of(problems.begin(), problems.end(), [l](const DataProblem& p) { return p.level == l; });
        if (!level) {
            if (!reported) problems.push_back({kLevelsFile, "levels (level " + std::to_string(l) + ")", "missing", l});
            continue;
        }
        const std::string path = "level " + std::to_string(l);
        // Zero is valid and means no desert part, so the accepted range is 0..4.
        if (level->mapPart < 0 || level->mapPart > kDesertMapParts)
            problems.push_back({kLevelsFile, path + ".mapPart",
                                "is " + std::to_string(level->mapPart) + ", the desert has parts 1.." +
                                    std::to_string(kDesertMapParts) + " (0 for none)",
                                l});
        for (std::size_t i = 0; i < level->reinforcements.size(); ++i) {
            const Reinforcement& wave = level->reinforcements[i];
            const std::string wp = path + ".reinforcements[" + std::to_string(i) + "]";
            if (wave.kill < 1) problems.push_back({kLevelsFile, wp + ".kill", "must be at least 1", l});
            if (wave.wave != 1 && wave.wave != 2)
                problems.push_back(
                    {kLevelsFile, wp + ".wave", "is " + std::to_string(wave.wave) + ", must be 1 or 2", l});
        }
        // In this game a Secure or Rescue objective is completed only at its point.
        for (std::size_t i = 0; i < level->objectives.size(); ++i)
            if (level->objectives[i].type != ObjectiveTypes::Kill && !level->objectives[i].point)
                problems.push_back({kLevelsFile, path + ".objectives[" + std::to_string(i) + "].point",
                                    "missing: a Secure or Rescue objective is completed where the player reaches its point", l});
        // Only a completed Kill objective reports the win.
        if (!level->objectives.empty() && level->objectives.back().type != ObjectiveTypes::Kill)
            problems.push_back({kLevelsFile, path + ".objectives",
                                "the last objective is not a Kill objective, so the level cannot be won", l});
        if (level->totalKillCount < 1)
            problems.push_back({kLevelsFile, path + ".totalKillCount", "must be at least 1", l});
        // A single Kill objective in the desert must offer exactly its kill target, waves included.
        if (level->objectives.size() == 1 && level->objectives[0].type == ObjectiveTypes::Kill) {
            // Each wave that can be reached adds as many enemies as the objective lists objects.
            // With 5 objects and waves at 5 and 8 kills the total goes 5, 10, 15, so
            // totalKillCount must be 15. A single wave at 12 kills is out of reach of 5 enemies
            // and adds nothing.
            const int n = static_cast<int>(level->objectives[0].objects.size());
            int total = n;
            std::vector<int> kills;
            for (const Reinforcement& wave : level->reinforcements) kills.push_back(wave.kill);
            // The thresholds must be tried in rising order, because an earlier wave can bring a
            // later one within reach. With 5 objects, trying 8 before 5 would skip the 8 and end
            // at 10 instead of 15.
            std::sort(kills.begin(), kills.end());
            for (int kill : kills)
                if (kill <= total) total += n;
            if (total != level->totalKillCount)
                problems.push_back({kLevelsFile, path + ".totalKillCount",
                                    "is " + std::to_string(level->totalKillCount) + ", the objective and its waves give " +
                                        std::to_string(total) + " enemies", l});
        }
        // Reached only for levels that were read. A briefing that was present but malformed left
        // an empty text in its place, so it is not reported a second time here.
        if (static_cast<std::size_t>(l) >= Messages.size())
            problems.push_back({kBriefingsFile, "Messages[" + std::to_string(l) + "]", "missing", l});
    }
    // The count must match exactly, so extra entries are refused too. No level is given, so the
    // problem counts for all levels.
    if (timeToCompleteLevels.size() != static_cast<std::size_t>(kTimerEntries))
        problems.push_back({kTimersFile, "timeToCompleteLevels",
                            "has " + std::to_string(timeToCompleteLevels.size()) + " entries, needs " +
                                std::to_string(kTimerEntries)});
}

std::string MissionData::CheckPlayable(int level) const {
    if (level < 0 || level > kHighestLevel)
        return "level " + std::to_string(level) + " is outside 0.." + std::to_string(kHighestLevel);
    // Returns the first match in recording order: reading faults come before those of Validate,
    // and levels.json before the other two files. A problem of level 12 leaves level 11 playable,
    // one of level -1 stops both.
    for (const DataProblem& p : problems)
        if (p.level == -1 || p.level == level) return p.Text();
    return {};
}
