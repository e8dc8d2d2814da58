/*
 * Checks MissionData against the shipped level, briefing and timer files and against damaged
 * copies of them. Files() reads the shipped JSON, lets a test edit it and returns texts for
 * MissionData::Parse, so a case breaks one thing in data that otherwise loads. The tests then
 * compare the first problem's text, and CheckPlayable tells which level that problem stops. Links,
 * pipes and directories under a file's name need a real folder, so that test goes through
 * DefaultDir and Load. List positions and several expected values come from the shipped files, so
 * editing those files can mean editing the cases.
 */
#include "content/levels/MissionData.h"

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/scene/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using nlohmann::json;

namespace {

// A file that cannot be opened gives an empty text, which json::parse refuses with an exception,
// so the test using it fails instead of running on empty data.
json ReadShipped(const char* name) {
    std::ifstream in(std::string(BLACKLINE_CONTENT_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The shipped files as texts, after `change` edited the documents.
std::map<std::string, std::string> Files(const std::function<void(json& levels, json& briefings, json& timers)>& change = {}) {
    // The documents are written back with dump(), so the texts are compact: no newlines and no
    // space after a colon. The tests that search a text for a key and insert at an offset rely on
    // that form.
    json levels = ReadShipped("levels.json"), briefings = ReadShipped("briefings.json"), timers = ReadShipped("timers.json");
    // An empty std::function tests as false, so Files() without an argument gives the shipped
    // content unedited.
    if (change) change(levels, briefings, timers);
    return {{"levels.json", levels.dump()}, {"briefings.json", briefings.dump()}, {"timers.json", timers.dump()}};
}

std::string FirstProblem(const MissionData& d) { return d.problems.empty() ? "" : d.problems.front().Text(); }

TEST(MissionData, ShippedDataCoversEveryLevel) {
    const MissionData d = MissionData::Load(BLACKLINE_CONTENT_DATA_DIR);
    EXPECT_TRUE(d.ok()) << FirstProblem(d);
    for (int l = 0; l <= 60; ++l) {
        // ASSERT stops the test at a level that is absent; the levels are held so that an entry
        // can be empty, and it has to be tested before it is used.
        ASSERT_TRUE(d.levels[static_cast<std::size_t>(l)]) << l;
        EXPECT_EQ(d.CheckPlayable(l), "") << l;
    }
    // One message for each of the levels 0..60, so 61; the timers are a separate list of 10 that
    // does not go by level.
    EXPECT_EQ(d.Messages.size(), 61u);
    EXPECT_EQ(d.timeToCompleteLevels.size(), 10u);
    EXPECT_EQ(d.CheckPlayable(61), "level 61 is outside 0..60");
    EXPECT_EQ(d.CheckPlayable(-1), "level -1 is outside 0..60");
}

// A std::string and not a plain literal, so that the cases below can append it to the path of the
// field with +.
const std::string kOffTheMap = "off the map (x -250..250, y -10..50, z -40..80)";

TEST(MissionData, ProblemsNameTheFileAndField) {
    // Each case edits the shipped documents and gives the whole text of the first problem. A path
    // such as levels[12] counts places in the list, while "level 26" is the level's own number.
    // The kill target must equal the enemies of the objective plus its waves: level 1 has a target
    // of 6, so with its waves emptied only 3 enemies are left and the target is reported.
    const struct {
        const char* what;
        std::function<void(json&, json&, json&)> change;
        std::string problem;
        int unplayable;  // a level that can no longer be played; -1: every level
    } cases[] = {
        {"kill target missing", [](json& l, json&, json&) { l["levels"][12].erase("totalKillCount"); },
         "levels.json: levels[12].totalKillCount: missing", 12},
        {"kill target not a number", [](json& l, json&, json&) { l["levels"][3]["totalKillCount"] = "six"; },
         "levels.json: levels[3].totalKillCount: expected an integer", 3},
        {"kill target the waves cannot reach", [](json& l, json&, json&) { l["levels"][26]["totalKillCount"] = 14; },
         "levels.json: level 26.totalKillCount: is 14, the objective and its waves give 15 enemies", 26},
        {"desert start malformed",
         [](json& l, json&, json&) {
             // Two numbers make a valid JSON array, so it is the count of coordinates that is
             // refused here, not the type.
             l["levels"][7]["playerSpawn"]["position"] = {1, 2};
         },
         "levels.json: levels[7].playerSpawn.position: expected [x, y, z]", 7},
        // Positions lie on the map: a spawn far off it (or beyond a float) would play, or fail late.
        {"player spawn off the map",
         [](json& l, json&, json&) {
             // 1e308 fits a double but not a float, whose largest value is about 3.4e38, so the
             // range has to be checked before the number is narrowed.
             l["levels"][7]["playerSpawn"]["position"] = {1e308, -1e308, 1e308};
         },
         "levels.json: levels[7].playerSpawn.position: " + kOffTheMap, 7},
        {"player spawn just past the map's edge",
         [](json& l, json&, json&) {
             // Only z is out of range: 80.5 against a limit of 80. It shows that the limit itself
             // is applied, not just a test for huge numbers.
             l["levels"][7]["playerSpawn"]["position"] = {0, 0, 80.5};
         },
         "levels.json: levels[7].playerSpawn.position: " + kOffTheMap, 7},
        {"enemy spawn off the map",
         [](json& l, json&, json&) {
             // Spawn points inside an objective's objects are held to the same map limits as the
             // player's, and the path names both the objective and the object.
             l["levels"][9]["objectives"][0]["objects"][0]["spawnPoint"] = {1e308, 0, 0};
         },
         "levels.json: levels[9].objectives[0].objects[0].spawnPoint: " + kOffTheMap, 9},
        {"level object below the map",
         [](json& l, json&, json&) {
             l["levels"][0]["levelObjects"][0]["position"] = {0, -1e20, 15};
         },
         "levels.json: levels[0].levelObjects[0].position: " + kOffTheMap, 0},
        {"player yaw beyond a turn", [](json& l, json&, json&) { l["levels"][7]["playerSpawn"]["yaw"] = 1e308; },
         "levels.json: levels[7].playerSpawn.yaw: expected degrees, -360..360", 7},
        // forLevel names the level whose objectives start: one that names no level starts none, so
        // the mission has no soldiers and a kill target that can never be met.
        {"objectives for no level", [](json& l, json&, json&) { l["levels"][4]["forLevel"] = -1; },
         "levels.json: levels[4].forLevel: level -1 outside 0..60", 4},
        {"objectives for a level past the last", [](json& l, json&, json&) { l["levels"][4]["forLevel"] = 61; },
         "levels.json: levels[4].forLevel: level 61 outside 0..60", 4},
        {"forLevel not a number", [](json& l, json&, json&) { l["levels"][4]["forLevel"] = 4.5; },
         "levels.json: levels[4].forLevel: expected an integer", 4},
        {"level object yaw beyond a turn",
         [](json& l, json&, json&) { l["levels"][0]["levelObjects"][1]["yaw"] = 1e308; },
         "levels.json: levels[0].levelObjects[1].yaw: expected degrees, -360..360", 0},
        {"map part outside the desert", [](json& l, json&, json&) { l["levels"][44]["mapPart"] = 5; },
         "levels.json: level 44.mapPart: is 5, the desert has parts 1..4 (0 for none)", 44},
        {"waves missing", [](json& l, json&, json&) { l["levels"][9].erase("reinforcements"); },
         "levels.json: levels[9].reinforcements: missing", 9},
        {"waves not a list", [](json& l, json&, json&) { l["levels"][9]["reinforcements"] = 3; },
         "levels.json: levels[9].reinforcements: expected a list of at most 16 waves", 9},
        {"wave without its kill number",
         [](json& l, json&, json&) { l["levels"][1]["reinforcements"][0].erase("kill"); },
         "levels.json: levels[1].reinforcements[0].kill: missing", 1},
        {"wave number unknown", [](json& l, json&, json&) { l["levels"][1]["reinforcements"][0]["wave"] = 3; },
         "levels.json: level 1.reinforcements[0].wave: is 3, must be 1 or 2", 1},
        {"wave at kill 0", [](json& l, json&, json&) { l["levels"][1]["reinforcements"][0]["kill"] = 0; },
         "levels.json: level 1.reinforcements[0].kill: must be at least 1", 1},
        {"the kill target follows the level's own waves",
         [](json& l, json&, json&) { l["levels"][1]["reinforcements"] = json::array(); },
         "levels.json: level 1.totalKillCount: is 6, the objective and its waves give 3 enemies", 1},
        {"level missing", [](json& l, json&, json&) { l["levels"].erase(30); },
         "levels.json: levels (level 30): missing", 30},
        {"level twice leaves a gap",
         [](json& l, json&, json&) {
             l["levels"][31]["level"] = 30;
             l["levels"].erase(31);
             // The erase leaves 60 entries, so this stub lands at index 60 while its level is 31.
             // The problem therefore names levels[60], but the level that cannot be played is 31.
             l["levels"].push_back(json{{"level", 31}});
         },
         "levels.json: levels[60].forLevel: missing", 31},
        {"level twice", [](json& l, json&, json&) { l["levels"][31]["level"] = 30; },
         "levels.json: levels[31].level: level 30 given twice", 30},
        {"unknown objective type", [](json& l, json&, json&) { l["levels"][5]["objectives"][0]["type"] = "Escort"; },
         "levels.json: levels[5].objectives[0].type: expected Secure, Kill or Rescue", 5},
        {"point on a Kill objective",
         [](json& l, json&, json&) {
             // The coordinates are well formed and on the map, so only the objective's type can be
             // the reason for the refusal.
             l["levels"][8]["objectives"][0]["point"] = {0, 0, 1};
         },
         "levels.json: levels[8].objectives[0].point: only Secure and Rescue objectives have a point", 8},
        {"point malformed", [](json& l, json&, json&) { l["levels"][60]["objectives"][0]["point"] = "here"; },
         "levels.json: levels[60].objectives[0].point: expected [x, y, z]", 60},
        {"last objective not Kill",
         [](json& l, json&, json&) {
             // The higher index goes first, because erasing 1 would move the objective at 2 down
             // to 1. Only objective 0, which is not a Kill objective, stays.
             l["levels"][60]["objectives"].erase(2);
             l["levels"][60]["objectives"].erase(1);
         },
         "levels.json: level 60.objectives: the last objective is not a Kill objective, so the level cannot be won",
         60},
        {"Secure objective without its point",
         [](json& l, json&, json&) { l["levels"][60]["objectives"][0].erase("point"); },
         "levels.json: level 60.objectives[0].point: missing: a Secure or Rescue objective is completed where the "
         "player reaches its point",
         60},
        {"unknown prefab",
         [](json& l, json&, json&) { l["levels"][9]["objectives"][0]["objects"][0]["prefab"] = "Tank"; },
         "levels.json: levels[9].objectives[0].objects[0].prefab: unknown prefab \"Tank\"", 9},
        {"briefing missing", [](json&, json& b, json&) { b["Messages"].erase(60); },
         "briefings.json: Messages[60]: missing", 60},
        {"briefing not text", [](json&, json& b, json&) { b["Messages"][2] = 5; },
         "briefings.json: Messages[2]: expected a string", 2},
        {"nine timers", [](json&, json&, json& t) { t["timeToCompleteLevels"].erase(9); },
         "timers.json: timeToCompleteLevels: has 9 entries, needs 10", -1},
        {"timer not seconds", [](json&, json&, json& t) { t["timeToCompleteLevels"][4] = -5; },
         "timers.json: timeToCompleteLevels[4]: expected seconds, 1..86400", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MissionData d = MissionData::Parse(Files(c.change));
        ASSERT_FALSE(d.ok());
        EXPECT_EQ(FirstProblem(d), c.problem);
        // A problem marked -1 stops every level, so level 0 stands in for them.
        const int level = c.unplayable < 0 ? 0 : c.unplayable;
        EXPECT_EQ(d.CheckPlayable(level), c.problem);
        if (c.unplayable >= 0) {
            // A fault in one level must leave the others playable. Level 0 is the one tried, or
            // level 1 when level 0 is itself the broken one.
            EXPECT_EQ(d.CheckPlayable(c.unplayable == 0 ? 1 : 0), "");
        }
    }
}

// The installed files are the player's: whatever stands under a file's name is reported as what it
// is, and a levels.json that is a broken link is not quietly replaced by the source tree's copy.
TEST(MissionData, InstalledFilesThatAreNoRegularFilesAreReportedAsSuch) {
    platform::testing::TempFolder root("missiondata");
    // DefaultDir looks in the "levels" folder under the streaming assets folder, so the copies go
    // there and not into the root.
    const std::filesystem::path dir = root.path() / "levels";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so each file is fully written before
    // Load reads it.
    for (const auto& [name, text] : Files()) std::ofstream(dir / name) << text;
    platform::App::SetStreamingAssetsDir(root.path().string());
    // The untouched copies must load first; otherwise a problem found in the loop could come from
    // the copying and not from what was placed.
    ASSERT_TRUE(MissionData::Load(MissionData::DefaultDir()).ok());

    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> place;
        std::string what;
    } cases[] = {
        {"levels.json", [](const auto& p) { std::filesystem::create_symlink(p.parent_path() / "gone.json", p); },
         "a symbolic link to a missing file"},
        {"levels.json", [](const auto& p) { ASSERT_TRUE(platform::testing::MakeFifo(p)); },
         "not a regular file (a named pipe)"},
        {"timers.json", [](const auto& p) { std::filesystem::create_directory(p); },
         "not a regular file (a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = dir / c.name;
        // The text is copied out of the temporary map, to be written back when the case is done.
        const std::string kept = Files()[c.name];
        // The regular file has to go first, since a link, pipe or directory cannot be created
        // under a name that is taken.
        std::filesystem::remove(path);
        c.place(path);
        // The installed folder is still chosen although levels.json may be a link to nothing: the
        // name being there is enough, whether or not its target exists.
        EXPECT_EQ(MissionData::DefaultDir(), dir.string());
        MissionData d;
        // Opening a named pipe for reading normally waits for a writer, so a Load that simply
        // opened the path would hang the test run. The helper turns that into a failure.
        EXPECT_TRUE(
            platform::testing::ReturnsWithoutBlocking(path, [&] { d = MissionData::Load(MissionData::DefaultDir()); }));
        EXPECT_EQ(FirstProblem(d), std::string(c.name) + ": (file): " + c.what + ": " + path.string());
        // A file that cannot be read stops play with the same text, whichever of the files it is.
        EXPECT_EQ(d.CheckPlayable(0), FirstProblem(d));
        // remove_all deletes a link itself and not its target, and also takes a directory. Writing
        // the kept text back gives the next case a whole folder again.
        std::filesystem::remove_all(path);
        std::ofstream(path) << kept;
    }
    // The other two files are still in place, so the absence of levels.json alone sends DefaultDir
    // back to the source tree's data.
    std::filesystem::remove(dir / "levels.json");
    EXPECT_EQ(MissionData::DefaultDir(), BLACKLINE_CONTENT_DATA_DIR);
    // The streaming folder is a setting of the whole process, so it is reset before the later
    // tests run; DefaultDir above still needed it.
    platform::App::Reset();
}

// A key given twice is read as the parser reads it (the last one counts) and named in the log with
// its file.
TEST(MissionData, AKeyGivenTwiceIsNamedInTheLog) {
    auto files = Files();
    std::string& text = files["levels.json"];
    // The first match lies in the first entry of the list, which is why level 0 is compared at the
    // end.
    const std::size_t at = text.find("\"mapPart\":");
    ASSERT_NE(at, std::string::npos);
    // The new key goes in front of the shipped one, so the shipped value is the last. Were the
    // first to count, mapPart would be 7, outside 0..4, and the load would report a problem.
    text.insert(at, "\"mapPart\":7,");
    platform::Log::StartCapture();
    // Lines captured earlier are dropped, so only this Parse can satisfy the check.
    platform::Log::ClearCapture();
    const MissionData d = MissionData::Parse(files);
    EXPECT_TRUE(platform::Log::CapturedContains("levels.json: duplicate key \"mapPart\": the last value counts"));
    platform::Log::StopCapture();
    EXPECT_TRUE(d.ok()) << FirstProblem(d);
    EXPECT_EQ(d.levels[0]->mapPart, MissionData::Parse(Files()).levels[0]->mapPart);
}

TEST(MissionData, BadFilesAreProblemsNotCrashes) {
    auto files = Files();
    // A name absent from the map stands for a file that is not there.
    files.erase("timers.json");
    EXPECT_EQ(FirstProblem(MissionData::Parse(files)), "timers.json: (file): missing");

    files = Files();
    // The text is 12 characters long and ends inside the list, so the parser reports the position
    // just past it, column 13.
    files["levels.json"] = "{\"levels\": [";
    MissionData broken = MissionData::Parse(files);
    // rfind with position 0 tests for a prefix; the words after it are the JSON parser's own and
    // are left open.
    EXPECT_EQ(FirstProblem(broken).rfind("levels.json: (file): not valid JSON: parse error at line 1, column 13: ", 0),
              0u)
        << FirstProblem(broken);
    EXPECT_NE(broken.CheckPlayable(0), "");

    // The position of a syntax error is given as line and column.
    std::string text = Files()["levels.json"];
    text.insert(text.find("\"levels\"") + 9, "\n\n   x");
    files = Files();
    files["levels.json"] = text;
    EXPECT_NE(FirstProblem(MissionData::Parse(files)).find("at line 3, column 4: "), std::string::npos)
        << FirstProblem(MissionData::Parse(files));

    // A number past a double's range (JSON has no infinity or NaN) is refused by the parser.
    text = Files()["levels.json"];
    // The offset 12 skips the quoted key, the colon and the bracket, so 1e400 becomes the first
    // coordinate. A double ends near 1.8e308, and the parser stops there before the number of
    // coordinates is looked at.
    text.insert(text.find("\"position\":[") + 12, "1e400,");
    files = Files();
    files["levels.json"] = text;
    EXPECT_NE(FirstProblem(MissionData::Parse(files)).find("not valid JSON: number overflow parsing '1e400'"),
              std::string::npos)
        << FirstProblem(MissionData::Parse(files));

    files = Files();
    // Forty nested empty lists are valid JSON, so it is the depth limit that refuses them and not
    // the syntax.
    files["briefings.json"] = std::string(40, '[') + std::string(40, ']');
    EXPECT_EQ(FirstProblem(MissionData::Parse(files)), "briefings.json: (file): nested deeper than 16 levels");

    files = Files();
    // One byte over the limit. Blanks alone are no JSON either, so the message about the size
    // shows that the size is checked before parsing.
    files["timers.json"] = std::string(MissionData::kMaxFileBytes + 1, ' ');
    EXPECT_EQ(FirstProblem(MissionData::Parse(files)), "timers.json: (file): larger than 4194304 bytes");

    files = Files();
    // Valid JSON whose root is a list: it has no fields, so the first required one is reported as
    // missing.
    files["levels.json"] = "[1, 2, 3]";
    EXPECT_EQ(FirstProblem(MissionData::Parse(files)), "levels.json: (root).levels: missing");
}

TEST(MissionData, ReadsTheFieldsOfALevel) {
    const MissionData d = MissionData::Parse(Files([](json& l, json&, json&) {
        json& level = l["levels"][2];
        // Differs from the entry's own number, 2, so a reader that mixed up level and forLevel
        // would be caught.
        level["forLevel"] = 5;
        // Inserted at the front, which moves the shipped Kill objective to index 1. It must stay
        // last, or the level could not be won and CheckPlayable below would refuse it.
        level["objectives"].insert(level["objectives"].begin(), json{{"type", "Secure"}, {"point", {1, 2, 3}}, {"objects", json::array()}});
        level["objectives"][1]["objects"][0]["disableOnNext"] = true;
    }));
    const LevelData& level = *d.levels[2];
    EXPECT_EQ(level.forLevel, 5);
    // This value, the soldier's spawnpoint2 and the player's position are the shipped ones of
    // level 2, so they change with levels.json.
    EXPECT_EQ(level.mapPart, 1);
    ASSERT_EQ(level.objectives.size(), 2u);
    EXPECT_EQ(level.objectives[0].type, ObjectiveTypes::Secure);
    // ASSERT and not EXPECT, because the next check reads through the point.
    ASSERT_TRUE(level.objectives[0].point);
    EXPECT_EQ(level.objectives[0].point->z, 3.0f);
    EXPECT_FALSE(level.objectives[1].point);
    EXPECT_EQ(level.objectives[1].type, ObjectiveTypes::Kill);
    EXPECT_TRUE(level.objectives[1].objects[0].disableOnNext);
    EXPECT_EQ(level.objectives[1].objects[0].prefab, "EnemySoldier");
    EXPECT_EQ(level.objectives[1].objects[0].spawnpoint2.z, 35.0f);
    EXPECT_EQ(level.playerSpawn.position.z, -10.0f);
    EXPECT_EQ(d.CheckPlayable(2), "");  // several objectives: the kill target is the data's business
}

}  // namespace
