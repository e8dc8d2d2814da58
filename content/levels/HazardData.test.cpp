/*
 * Feeds hazard JSON to HazardData::Parse and checks two results: the text of the problems found,
 * and the ok flag on the entry each problem concerns. Most tests start from one sound level, spoil
 * a single part of it through With, and look for the expected wording in the joined output of
 * Problems. One test instead loads the real data folder and checks how widely the hazards are
 * spread. The expected strings pin the path format (file, level, field), so rewording a problem in
 * the parser means changing them here too.
 */
#include "content/levels/HazardData.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;

namespace {

// A level with one of everything, sound.
json GoodLevel() {
    // The entries lean on each other: the arrow names the bomb site, the switch and the escape
    // point need the camera and the bomb site, and numberOfTargets matches the one site. The spawn
    // points are 6 apart, well over the 1.5 clearance. The vent gives no yaw, which shows that yaw
    // may be left out.
    return json::parse(R"({
      "level": 30, "numberOfTargets": 1,
      "cameras": [{"name": "CCTV1", "position": [8, 0, 4], "yaw": -90, "mount": "pole", "enemy": "EnemySoldier",
                   "spawnPoints": [[-3, 0, 30], [3, 0, 30]]}],
      "alarmSwitches": [{"name": "Switch", "position": [-9, 0, -4], "yaw": 90}],
      "gasVents": [{"name": "Vent", "position": [4, 0, 12]}],
      "bombSites": [{"name": "L30Bomb", "position": [12, 0, 26], "progressWidget": "BombProgress"}],
      "escapePoints": [{"name": "Helipad", "position": [0, 0, 46]}],
      "edgeClimbs": [{"name": "Ledge", "position": [20, 0, 20], "yaw": 90, "spots": {"Desert": "env1_ledge"}}],
      "arrows": [{"target": "L30Bomb"}]
    })");
}

// Builds a fresh level on each call, so a change made for one case cannot leak into the next. The
// level is the sole entry of the list, which is why expected paths begin with "levels[0]". Going
// through dump() makes the test cover text parsing as well as the checks.
HazardData With(const std::function<void(json& level)>& change) {
    json level = GoodLevel();
    change(level);
    return HazardData::Parse(json{{"levels", json::array({level})}}.dump());
}

// Puts one problem on each line, so a test can search for part of a message and print the whole
// list when it fails.
std::string Problems(const HazardData& d) {
    std::string all;
    for (const DataProblem& p : d.problems) all += HazardData::Text(p) + "\n";
    return all;
}

TEST(HazardData, ShippedDataIsSoundAndSpreadOverTheCampaigns) {
    const HazardData d = HazardData::Load(BLACKLINE_CONTENT_DATA_DIR);
    EXPECT_TRUE(d.problems.empty()) << Problems(d);
    EXPECT_GE(d.levels.size(), 12u);
    // These count levels, not placements: a level with three cameras adds 1 to cameras. The
    // minimums below therefore measure how many levels use a hazard.
    int early = 0, cameras = 0, bombs = 0, switches = 0, vents = 0, ledges = 0, lateLedges = 0;
    for (const auto& [number, level] : d.levels) {
        early += number <= 20 ? 1 : 0;  // campaigns 2 to 4 reach levels 0..20
        cameras += level.cameras.empty() ? 0 : 1;
        bombs += level.bombSites.empty() ? 0 : 1;
        switches += level.alarmSwitches.empty() ? 0 : 1;
        vents += level.gasVents.empty() ? 0 : 1;
        ledges += level.edgeClimbs.empty() ? 0 : 1;
        // Counts a level only when it has an edge climb and its number is above 20; level 20
        // itself still belongs to the early group.
        lateLedges += level.edgeClimbs.empty() || number <= 20 ? 0 : 1;
        // The parser refuses an escape point without bomb sites; this holds the shipped data to
        // the reverse as well, that a level with bombs has a way out.
        if (!level.bombSites.empty()) {
            EXPECT_FALSE(level.escapePoints.empty()) << number;
        }
    }
    EXPECT_GE(early, 8);
    EXPECT_GE(cameras, 8);
    EXPECT_GE(bombs, 4);
    EXPECT_GE(switches, 6);
    EXPECT_GE(vents, 6);
    EXPECT_GE(ledges, 4);
    EXPECT_GE(lateLedges, 1);
}

TEST(HazardData, AGoodLevelReadsWhole) {
    const HazardData d = With([](json&) {});
    // Stops the test here on any problem, since the checks after it read fields and index lists
    // that are only meaningful for a sound level.
    ASSERT_TRUE(d.problems.empty()) << Problems(d);
    const LevelHazards& l = *d.ForLevel(30);
    EXPECT_EQ(l.numberOfTargets, 1);
    ASSERT_EQ(l.cameras.size(), 1u);
    EXPECT_EQ(l.cameras[0].spawnPoints.size(), 2u);
    EXPECT_FLOAT_EQ(l.cameras[0].yaw, -90.0f);
    EXPECT_EQ(l.bombSites[0].progressWidget, "BombProgress");
    // Compares addresses, so Find has to return the element stored in the level's own list, not an
    // equal copy.
    EXPECT_EQ(l.Find("L30Bomb"), &l.bombSites[0]);
    ASSERT_EQ(l.edgeClimbs.size(), 1u);
    EXPECT_EQ(l.edgeClimbs[0].spots.at("Desert"), "env1_ledge");
    EXPECT_EQ(l.Find("Ledge"), &l.edgeClimbs[0]);
    // A level with no entry gives null, which is how callers tell "no hazards" from a level whose
    // entries were left out.
    EXPECT_EQ(d.ForLevel(31), nullptr);
}

// Each row spoils one thing, then names the problem it must cause and the entry that must lose its
// ok flag. A new parser rule needs a row here. Rows may give only part of the message, because the
// check is a substring search.
TEST(HazardData, EveryBadEntryIsNamedByFileLevelAndFieldAndLeftOut) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* problem;
        std::function<bool(const LevelHazards&)> leftOut;
    };
    const Case cases[] = {
        {"camera without spawn points", [](json& l) { l["cameras"][0]["spawnPoints"] = json::array(); },
         "hazards.json: level 30: levels[0].cameras[0].spawnPoints: a camera needs at least one reinforcement spawn "
         "point",
         [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"camera with no spawn point list", [](json& l) { l["cameras"][0].erase("spawnPoints"); },
         "levels[0].cameras[0].spawnPoints: a camera needs", [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"bomb site without a progress widget", [](json& l) { l["bombSites"][0].erase("progressWidget"); },
         "hazards.json: level 30: levels[0].bombSites[0].progressWidget: missing",
         [](const LevelHazards& l) { return !l.bombSites[0].ok; }},
        {"bomb site with an unknown widget", [](json& l) { l["bombSites"][0]["progressWidget"] = "Bar"; },
         "levels[0].bombSites[0].progressWidget: unknown widget \"Bar\"",
         [](const LevelHazards& l) { return !l.bombSites[0].ok; }},
        {"arrow without a target", [](json& l) { l["arrows"][0] = json::object(); },
         "hazards.json: level 30: levels[0].arrows[0].target: missing",
         [](const LevelHazards& l) { return !l.arrows[0].ok; }},
        {"arrow at nothing", [](json& l) { l["arrows"][0]["target"] = "Nowhere"; },
         "levels[0].arrows[0].target: \"Nowhere\" is no placement of this level",
         [](const LevelHazards& l) { return !l.arrows[0].ok; }},
        {"spawn point on the switch",
         [](json& l) {
             // The switch stands at (-9, 0, -4), so this point is 0.5 from it, inside the 1.5
             // clearance. The whole camera is left out, not just the point.
             l["cameras"][0]["spawnPoints"][1] = {-9, 0, -3.5};
         },
         "levels[0].cameras[0].spawnPoints[1]: not free: within 1.5 of Switch",
         [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"spawn points on each other",
         [](json& l) {
             // Spawn point 0 is at (-3, 0, 30), again 0.5 away. The later point of the pair is the
             // one reported, and the message names the earlier one.
             l["cameras"][0]["spawnPoints"][1] = {-3, 0, 30.5};
         },
         "spawnPoints[1]: not free: within 1.5 of CCTV1 spawn point 0",
         [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"vent off the ground",
         [](json& l) {
             // x 60 is beyond the 45 allowed to either side.
             l["gasVents"][0]["position"] = {60, 0, 12};
         },
         "levels[0].gasVents[0].position: off the level's ground",
         [](const LevelHazards& l) { return !l.gasVents[0].ok; }},
        {"unknown enemy", [](json& l) { l["cameras"][0]["enemy"] = "Tank"; },
         "levels[0].cameras[0].enemy: unknown prefab \"Tank\"", [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"bad mount", [](json& l) { l["cameras"][0]["mount"] = "tripod"; },
         "levels[0].cameras[0].mount: expected \"pole\" or \"wall\"",
         [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"more targets than sites", [](json& l) { l["numberOfTargets"] = 2; },
         "levels[0].numberOfTargets: expected 1..1", [](const LevelHazards& l) { return !l.bombSites[0].ok; }},
        {"sites without a target count", [](json& l) { l.erase("numberOfTargets"); },
         "levels[0].numberOfTargets: missing: the level has bomb sites",
         [](const LevelHazards& l) { return !l.bombSites[0].ok; }},
        {"escape without bombs",
         [](json& l) {
             // The count and the arrow both refer to the bomb site, so they go with it; otherwise
             // the arrow would add a problem of its own about a missing target.
             l.erase("bombSites");
             l.erase("numberOfTargets");
             l.erase("arrows");
         },
         "levels[0].escapePoints[0]: an escape point needs bomb sites",
         [](const LevelHazards& l) { return !l.escapePoints[0].ok; }},
        {"switch without a camera", [](json& l) { l.erase("cameras"); },
         "levels[0].alarmSwitches[0]: an alarm switch needs a camera",
         [](const LevelHazards& l) { return !l.alarmSwitches[0].ok; }},
        {"site named like a kill key",
         [](json& l) {
             l["bombSites"][0]["name"] = "EnemySoldier";
             // The arrow is renamed together with the site so that it still finds its target,
             // leaving the name itself as the thing under test.
             l["arrows"][0]["target"] = "EnemySoldier";
         },
         "levels[0].bombSites[0].name: \"EnemySoldier\" is a prefab name",
         [](const LevelHazards& l) { return !l.bombSites[0].ok; }},
        {"two placements one name", [](json& l) { l["gasVents"][0]["name"] = "Switch"; },
         "levels[0].gasVents[0].name: \"Switch\" names another placement",
         [](const LevelHazards& l) { return !l.gasVents[0].ok; }},
        {"spot not on that map",
         [](json& l) {
             // nlohmann turns a braced list of pairs that start with a string into an object, so
             // this is {"City": "nowhere"}, while the braced numbers in other rows become arrays.
             l["bombSites"][0]["spots"] = {{"City", "nowhere"}};
         },
         "levels[0].bombSites[0].spots.City: no spot \"nowhere\" on the City map",
         [](const LevelHazards& l) { return !l.bombSites[0].ok; }},
        {"spot of no environment",
         [](json& l) {
             // The problem is expected on the environment key, hence the path ending in
             // spots.Moon.
             l["escapePoints"][0]["spots"] = {{"Moon", "helipad"}};
         },
         "levels[0].escapePoints[0].spots.Moon: not an environment",
         [](const LevelHazards& l) { return !l.escapePoints[0].ok; }},
        {"edge climb with no spot", [](json& l) { l["edgeClimbs"][0].erase("spots"); },
         "hazards.json: level 30: levels[0].edgeClimbs[0].spots: an edge climb needs the map spot of its ledge",
         [](const LevelHazards& l) { return !l.edgeClimbs[0].ok; }},
        {"edge climb at no ledge of the map", [](json& l) { l["edgeClimbs"][0]["spots"]["Ship"] = "roof"; },
         "levels[0].edgeClimbs[0].spots.Ship: no spot \"roof\" on the Ship map",
         [](const LevelHazards& l) { return !l.edgeClimbs[0].ok; }},
        {"edge climb off the ground",
         [](json& l) {
             // Here z is the coordinate out of range: 90 against a far edge of 75.
             l["edgeClimbs"][0]["position"] = {0, 0, 90};
         },
         "levels[0].edgeClimbs[0].position: off the level's ground",
         [](const LevelHazards& l) { return !l.edgeClimbs[0].ok; }},
        // Angles hold to -360..360 like the level file's yaws, and a number beyond a float is no position.
        {"camera yaw beyond a turn", [](json& l) { l["cameras"][0]["yaw"] = 1e308; },
         "hazards.json: level 30: levels[0].cameras[0].yaw: expected degrees, -360..360",
         [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"bomb site yaw just past a turn", [](json& l) { l["bombSites"][0]["yaw"] = -360.5; },
         "levels[0].bombSites[0].yaw: expected degrees, -360..360",
         [](const LevelHazards& l) { return !l.bombSites[0].ok; }},
        {"spawn point beyond a float",
         [](json& l) {
             // A valid JSON double but far too large for a float, so the range has to be judged
             // without relying on the narrowed value.
             l["cameras"][0]["spawnPoints"][0] = {1e300, 0, 30};
         },
         "levels[0].cameras[0].spawnPoints[0]: off the level's ground",
         [](const LevelHazards& l) { return !l.cameras[0].ok; }},
        {"position not a vector", [](json& l) { l["alarmSwitches"][0]["position"] = "here"; },
         "levels[0].alarmSwitches[0].position: expected [x, y, z]",
         [](const LevelHazards& l) { return !l.alarmSwitches[0].ok; }},
    };
    for (const Case& c : cases) {
        const HazardData d = With(c.change);
        EXPECT_NE(Problems(d).find(c.problem), std::string::npos) << c.what << "\n" << Problems(d);
        // ASSERT rather than EXPECT, because the next line dereferences the pointer. A level with
        // a bad entry must still be present.
        ASSERT_NE(d.ForLevel(30), nullptr) << c.what;
        // The rows index element 0 of their list, so a refused entry has to stay in its list with
        // ok false; removing it would shift the others and break these lookups.
        EXPECT_TRUE(c.leftOut(*d.ForLevel(30))) << c.what;
        // The rest of the level stays placeable: the vent is fine in every case but its own.
        if (std::string(c.what) != "vent off the ground" && std::string(c.what) != "two placements one name") {
            EXPECT_TRUE(d.ForLevel(30)->gasVents[0].ok) << c.what;
        }
    }
}

TEST(HazardData, BombSiteNamesAreSavedKeysUniqueAcrossLevels) {
    json a = GoodLevel(), b = GoodLevel();
    // The copy needs its own number, or it would be refused as a second entry for level 30 before
    // its bomb site name mattered.
    b["level"] = 31;
    const HazardData d = HazardData::Parse(json{{"levels", json::array({a, b})}}.dump());
    EXPECT_NE(Problems(d).find("hazards.json: level 31: levels[1].bombSites[0].name: \"L30Bomb\" names a bomb site of another level"),
              std::string::npos)
        << Problems(d);
    // The first level to use the name keeps its site, and only the later one loses it.
    EXPECT_TRUE(d.ForLevel(30)->bombSites[0].ok);
    EXPECT_FALSE(d.ForLevel(31)->bombSites[0].ok);
}

TEST(HazardData, BrokenFilesAreRefusedWithTheirReason) {
    struct Case {
        std::optional<std::string> text;
        const char* problem;
    };
    // Where the expected text stops after "(file): ", the reason is left open, so the wording for
    // cut-off, oversized or too deeply nested input may change. Level 99 is reported without a
    // "level N:" part, whereas the repeated level 4 has one.
    const Case cases[] = {
        {std::nullopt, "hazards.json: (file): missing"},
        {std::string("{\"levels\": [ {\"level\": 3, "), "hazards.json: (file): "},
        {std::string("{\"levels\": 3}"), "hazards.json: levels: missing or not a list"},
        {std::string("{\"levels\": [{\"level\": 99}]}"), "hazards.json: levels[0].level: outside 0..60"},
        {std::string("{\"levels\": [{\"level\": 4}, {\"level\": 4}]}"), "hazards.json: level 4: levels[1].level: a second entry"},
        {std::string(std::string(MissionData::kMaxFileBytes + 10, ' ')), "hazards.json: (file): "},
        {std::string(200, '[') + std::string(200, ']'), "hazards.json: (file): "},
    };
    // Parse must return normally for each of these inputs, with the reason in problems.
    for (const Case& c : cases) {
        const HazardData d = HazardData::Parse(c.text);
        EXPECT_NE(Problems(d).find(c.problem), std::string::npos) << Problems(d);
    }
}

}  // namespace
