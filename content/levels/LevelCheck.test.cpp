/*
 * Tests the reading and planning of layouts, the level check and the briefings, first on small
 * data built in memory and then on the content data folder. OneLevel supplies a mission with a
 * single level and LayoutText a layout with one band per environment; a case changes a detail of
 * either and looks for the problem that results. Navmesh answers come from small lambdas there, so
 * failures can be put at chosen points. The last test instead builds each real map and asks its
 * navmesh about all 61 levels.
 */
#include "content/levels/LevelCheck.h"

#include "content/maps/Environment.h"
#include "content/maps/MapSpots.h"
#include "platform/app/App.h"
#include "platform/nav/NavSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <set>

using maps::EnvironmentId;

namespace {

// Joins the problems so that a test can search them as one text and print them when it fails.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// A small level: a Kill objective of `soldiers` soldiers (2 by default), a wave at the 2nd kill,
// a kill target of 3.
MissionData OneLevel(int killTarget = 3, int soldiers = 2) {
    MissionData m;
    // Only entry 5 is filled below. The other levels stay empty, which is what makes a plan for
    // level 6 fail.
    m.levels.resize(MissionData::kHighestLevel + 1);
    LevelData l;
    l.level = 5;
    l.forLevel = 5;
    l.totalKillCount = killTarget;
    l.playerSpawn = {{-150.0f, 0.0f, -10.0f}, 0.0f};
    ObjectiveData kill;
    for (int i = 0; i < soldiers; ++i) {
        // Soldiers stand 6 m apart around the start's x: the first two at -153 and -147. Each
        // one's three points lie at z 15, 25 and 35, about 25 m or more from the start at z -10,
        // so the unchanged level keeps both clearances.
        const float x = -3.0f + 6.0f * static_cast<float>(i);
        kill.objects.push_back({"EnemySoldier", false, {x - 150.0f, 0, 15}, {x - 150.0f, 0, 25}, {x - 150.0f, 0, 35}});
    }
    l.objectives = {kill};
    l.reinforcements = {{2, 1}};
    l.levelObjects = {{"EnemySoldier", {{-3, 0, 15}, 180}}, {"EnemySoldier", {{3, 0, 15}, 180}}};
    m.levels[5] = l;
    return m;
}

// Every level 0..60 in one band per environment; `city` is the city band's members.
std::string LayoutText(const std::string& city) {
    // The city text is pasted after a comma and before the closing brace, so it must be at least
    // one member with no comma at either end. The other three bands are sound, which leaves the
    // city text as the source of city problems.
    return R"({"environments": {
      "Desert": [{"levels": [[0, 60]], "objectiveRoute": "env1_yard_patrol", "pickups": [{"kind": "ammo", "at": "env1_trucks_cover"}]}],
      "City": [{"levels": [[0, 60]], )" +
           city + R"(}],
      "Arabic": [{"levels": [[0, 60]], "start": "south_gate_start", "posts": ["market_north_post", "mosque_steps_post", "east_lane_post"]}],
      "Ship": [{"levels": [[0, 60]], "start": "forecastle_start", "posts": ["crane_post", "foredeck_post", "corridor_post"]}]}})";
}

// Three posts and two spots for the first wave: enough for the two default soldiers and their
// return. Four soldiers run out of posts, and three run out of wave spots.
const std::string kCity =
    R"("start": "south_checkpoint_start", "posts": ["avenue_crossing_post", "statue_post", "east_alley_post"],
                             "waves": [["plaza_patrol#1", "plaza_patrol#2"]],
                             "routes": ["block_loop"], "pickups": [{"kind": "weapon", "weapon": "M4", "at": "car_cover_east"}])";

// Passes all navmesh questions, leaving only the counts and the distances between things to fail.
NavQuery Everywhere() {
    return {[](glm::vec3) { return true; }, [](glm::vec3, glm::vec3) { return true; }};
}

TEST(LayoutData, ReadsBandsAndNamesEveryBadEntry) {
    const LayoutData good = LayoutData::Parse(LayoutText(kCity));
    EXPECT_TRUE(good.problems.empty()) << Lines(good.ProblemsOf(EnvironmentId::City));
    const LayoutBand* band = good.BandOf(EnvironmentId::City, 42);
    ASSERT_TRUE(band);
    EXPECT_EQ(band->posts.size(), 3u);
    ASSERT_EQ(band->pickups.size(), 1u);
    EXPECT_EQ(band->pickups[0].weapon, "M4");
    // The band must carry the resolved position and not just the name, so it is compared with the
    // map's own spot.
    EXPECT_EQ(band->pickups[0].at.position, maps::Spot(EnvironmentId::City, "car_cover_east")->position());

    // A faulty city text, the exact field its problem must name, and a part of the message.
    struct Case {
        const char* city;
        const char* field;
        const char* what;
    } cases[] = {
        {R"("posts": ["avenue_crossing_post"])", "environments.City[0].start", "missing"},
        {R"("start": "nowhere")", "environments.City[0].start", "no spot \"nowhere\" on the City map"},
        {R"("start": "avenue_start", "posts": ["block_loop#3.5", "block_loop#4"])", "environments.City[0].posts[1]",
         "\"4\" is not a point along \"block_loop\" (0..3)"},
        {R"("start": "avenue_start", "posts": ["block_loop#x"])", "environments.City[0].posts[0]",
         "is not a point along"},
        {R"("start": "avenue_start", "routes": ["statue_post"])", "environments.City[0].routes[0]", "is not a route"},
        {R"("start": "avenue_start", "pickups": [{"kind": "rockets", "at": "statue_post"}])",
         "environments.City[0].pickups[0].kind", "expected \"ammo\""},
        {R"("start": "avenue_start", "pickups": [{"kind": "weapon", "weapon": "Bow", "at": "statue_post"}])",
         "environments.City[0].pickups[0].weapon", "expected \"M4\""},
        {R"("start": "avenue_start", "soldiers": 3)", "environments.City[0].soldiers", "objectives' objects"},
        {R"("start": "avenue_start", "waves": [["statue_post"], ["statue_post"], ["statue_post"]])",
         "environments.City[0].waves", "at most two lists"},
        {R"("start": "avenue_start", "waves": [["statue_post"], ["nowhere"]])", "environments.City[0].waves[1][0]",
         "no spot \"nowhere\""},
        {R"("start": "avenue_start", "waves": ["statue_post"])", "environments.City[0].waves[0]", "expected a list"},
        {R"("start": "avenue_start", "levels": [[0, 30]])", "environments.City", "no band lays out level 31"},
    };
    for (const Case& c : cases) {
        // A later "levels" member replaces the band's own.
        const LayoutData d = LayoutData::Parse(LayoutText(std::string(c.city)));
        // Other problems may come with the expected one, since a short city text can lack more
        // than one thing. The case passes when a single problem has both the field and the words.
        bool found = false;
        for (const DataProblem& p : d.problems)
            found = found || (p.field == c.field && p.what.find(c.what) != std::string::npos);
        EXPECT_TRUE(found) << c.city << "\n" << Lines(d.ProblemsOf(EnvironmentId::City));
        EXPECT_FALSE(d.Plan(EnvironmentId::City, 31, OneLevel()).layout && std::string(c.field) != "environments.City")
            << c.city;
    }
    // The desert keeps the level data's start and soldiers.
    const LayoutData desert =
        LayoutData::Parse(R"({"environments": {"Desert": [{"levels": [[0, 60]], "start": "helipad"}]}})");
    // ASSERT stops the test here, because the next line reads the first problem.
    ASSERT_FALSE(desert.problems.empty());
    EXPECT_EQ(desert.problems[0].field, "environments.Desert[0].start");
    // No text at all and JSON that breaks off must both end as problems in the result.
    EXPECT_FALSE(LayoutData::Parse(std::nullopt).problems.empty());
    EXPECT_FALSE(LayoutData::Parse("{\"environments\": [").problems.empty());
}

// Outside the desert the objectives' soldiers take the band's posts in order and the first
// objective's come again at the wave spots; the desert lists the level data's spawn and wave
// points. Either way the waves count as often as the kills can bring them.
TEST(LayoutData, PlansSoldiersFromPostsOrFromTheLevelData) {
    const LayoutData d = LayoutData::Parse(LayoutText(kCity));
    const auto city = d.Plan(EnvironmentId::City, 5, OneLevel(3));
    ASSERT_TRUE(city.layout) << city.why;
    // The plan goes soldier by soldier: a soldier's post (group 0) comes first, then the spot
    // where the first wave brings the same soldier again (group 1), then the next soldier.
    struct Want {
        const char* spot;
        int group, object;
    } want[] = {
        {"avenue_crossing_post", 0, 0}, {"plaza_patrol#1", 1, 0}, {"statue_post", 0, 1}, {"plaza_patrol#2", 1, 1}};
    // The sizes must match before the loop indexes the soldiers by the wanted entries.
    ASSERT_EQ(city.layout->soldiers.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const LevelLayout::Soldier& s = city.layout->soldiers[i];
        EXPECT_EQ(s.at.spot, want[i].spot) << i;
        EXPECT_EQ(s.group, want[i].group) << i;
        EXPECT_EQ(s.objective, 0) << i;
        EXPECT_EQ(s.object, want[i].object) << i;
    }
    // Two soldiers at load and the same two again with the wave at the 2nd kill.
    EXPECT_EQ(city.layout->soldierCount, 4);
    EXPECT_EQ(city.layout->start.spot, "south_checkpoint_start");
    // A wave that the kills cannot reach brings nobody.
    MissionData late = OneLevel(3);
    // With two soldiers at load there can be no 3rd kill, so the wave never starts and the count
    // stays at 2 instead of 4.
    late.levels[5]->reinforcements = {{3, 1}};
    EXPECT_EQ(d.Plan(EnvironmentId::City, 5, late).layout->soldierCount, 2);

    MissionData four = OneLevel(4, 4);
    // Without a wave, the shortage of posts is the one reason left for the plan to fail.
    four.levels[5]->reinforcements.clear();
    const auto crowded = d.Plan(EnvironmentId::City, 5, four);
    EXPECT_FALSE(crowded.layout);
    EXPECT_NE(crowded.why.find("3 posts for the objectives' 4 soldiers"), std::string::npos) << crowded.why;
    // Three soldiers fit the three posts, so planning gets as far as the wave and fails on its two
    // spots.
    const auto waveless = d.Plan(EnvironmentId::City, 5, OneLevel(4, 3));
    EXPECT_FALSE(waveless.layout);
    EXPECT_NE(waveless.why.find("waves[0]: 2 spots for the wave's 3 soldiers"), std::string::npos) << waveless.why;

    const auto desert = d.Plan(EnvironmentId::Desert, 5, OneLevel(4));
    ASSERT_TRUE(desert.layout) << desert.why;
    EXPECT_EQ(desert.layout->soldiers.size(), 4u); // two spawn points and their first-wave points
    EXPECT_EQ(desert.layout->soldierCount, 4);     // the wave at the 2nd kill brings both again
    EXPECT_EQ(desert.layout->start.position, glm::vec3(-150, 0, -10));
    EXPECT_FALSE(d.Plan(EnvironmentId::City, 6, OneLevel()).layout); // level 6 is not in the data
}

TEST(LevelCheck, NamesFileEnvironmentLevelAndField) {
    const LayoutData layouts = LayoutData::Parse(LayoutText(kCity));
    // The two hazards cover both ways to a position. The escape point names a city spot, while the
    // bomb site names none and is checked at its own position, (0, 0, 20) in the city.
    const HazardData hazards = HazardData::Parse(std::string(R"({"levels": [{"level": 5, "numberOfTargets": 1,
        "bombSites": [{"name": "L5Bomb", "position": [0, 0, 20], "progressWidget": "BombProgress"}],
        "escapePoints": [{"name": "Helipad", "position": [0, 0, 46], "spots": {"City": "cross_street_escape"}}]}]})"));
    ASSERT_TRUE(hazards.problems.empty());
    // The unchanged level gives no problem, so the lines found below come from the altered navmesh
    // answers or level data.
    EXPECT_TRUE(LevelCheck::Check(EnvironmentId::City, 5, OneLevel(), layouts, hazards, Everywhere()).empty());

    const glm::vec3 escape = maps::Spot(EnvironmentId::City, "cross_street_escape")->position();
    const glm::vec3 post = maps::Spot(EnvironmentId::City, "statue_post")->position();
    // Takes the second soldier's post off the mesh and makes the escape spot and the bomb site
    // unreachable. Comparing z with exactly 20 works because the city adds a zero anchor to the
    // bomb's position. The post is reported as off the mesh only, as its reachability is not
    // asked.
    NavQuery holes{[&](glm::vec3 p) { return glm::distance(p, post) > 0.1f; },
                   [&](glm::vec3, glm::vec3 to) { return glm::distance(to, escape) > 0.1f && to.z != 20.0f; }};
    const std::string all = Lines(LevelCheck::Check(EnvironmentId::City, 5, OneLevel(), layouts, hazards, holes));
    EXPECT_NE(all.find("layouts.json: City: level 5: environments.City[0].posts[1]: not on the navmesh"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("hazards.json: City: level 5: escapePoints \"Helipad\": cannot be reached"), std::string::npos)
        << all;
    EXPECT_NE(all.find("hazards.json: City: level 5: bombSites \"L5Bomb\": cannot be reached"), std::string::npos)
        << all;

    // Too few soldiers in the city: two at the start and two in the wave for a target of 5.
    const std::string short5 =
        Lines(LevelCheck::Check(EnvironmentId::City, 5, OneLevel(5), layouts, hazards, Everywhere()));
    // The field brings its own file name, so the line starts with levels.json although the posts
    // come from the layout.
    EXPECT_NE(short5.find("levels.json: City: level 5: totalKillCount: 4 soldiers (waves included) for a kill "
                          "target of 5"),
              std::string::npos)
        << short5;
    // A wave spot off the navmesh.
    const glm::vec3 waveSpot = maps::Spot(EnvironmentId::City, "plaza_patrol")->points[2];
    NavQuery waveHole{[&](glm::vec3 p) { return glm::distance(p, waveSpot) > 0.1f; },
                      [](glm::vec3, glm::vec3) { return true; }};
    const std::string wave = Lines(LevelCheck::Check(EnvironmentId::City, 5, OneLevel(), layouts, hazards, waveHole));
    EXPECT_NE(wave.find("layouts.json: City: level 5: environments.City[0].waves[0][1]: not on the navmesh"),
              std::string::npos)
        << wave;

    // Too few soldiers in the desert, and two of one wave standing together.
    MissionData tight = OneLevel(5);
    // Half a metre apart is below the 1 m clearance, and both soldiers are there at load, so the
    // pair is compared.
    tight.levels[5]->objectives[0].objects[1].spawnPoint =
        tight.levels[5]->objectives[0].objects[0].spawnPoint + glm::vec3(0.5f, 0, 0);
    const std::string desert =
        Lines(LevelCheck::Check(EnvironmentId::Desert, 5, tight, layouts, hazards, Everywhere()));
    EXPECT_NE(desert.find("levels.json: Desert: level 5: totalKillCount: 4 soldiers (waves included) for a kill "
                          "target of 5"),
              std::string::npos)
        << desert;
    // The later soldier is the one reported. The other's field is part of the message and is not
    // split, so it keeps "levels.json: " in front.
    EXPECT_NE(desert.find("objects[1].spawnPoint: stands inside levels.json: objectives[0].objects[0].spawnPoint"),
              std::string::npos)
        << desert;
    // A spawn point beside the player's start.
    MissionData near = OneLevel(4);
    // The start is at z -10, so this point is 4 m away, below the 8 m a soldier must keep.
    near.levels[5]->objectives[0].objects[0].spawnPoint = {-150, 0, -6};
    const std::string close = Lines(LevelCheck::Check(EnvironmentId::Desert, 5, near, layouts, hazards, Everywhere()));
    EXPECT_NE(close.find("spawnPoint: a soldier 4.00 m from the player's start"), std::string::npos) << close;
}

// Each briefing says what its level asks: the kill target, a point to reach first, the bombs and
// the escape point, the cameras, and the time the level allows.
TEST(Briefings, SayWhatEachLevelAsks) {
    const MissionData missions = MissionData::Load(BLACKLINE_CONTENT_DATA_DIR);
    const HazardData hazards = HazardData::Load(BLACKLINE_CONTENT_DATA_DIR);
    // The levels are dereferenced below, so the test stops here if the data did not load. The
    // message is built only on failure, when there is a problem to show.
    ASSERT_TRUE(missions.ok()) << missions.problems.front().Text();
    ASSERT_EQ(missions.Messages.size(), static_cast<std::size_t>(MissionData::kHighestLevel + 1));
    for (int level = 0; level <= MissionData::kHighestLevel; ++level) {
        std::string text = missions.Messages[static_cast<std::size_t>(level)];
        // Lower case makes the searches blind to capitals. The cast matters because tolower is
        // undefined for negative values other than EOF, which a plain char can hold.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const LevelData& data = *missions.levels[static_cast<std::size_t>(level)];
        auto says = [&](const std::string& part) {
            // EXPECT lets the loop go on, so one run lists all the phrases missing from all the
            // briefings.
            EXPECT_NE(text.find(part), std::string::npos)
                << "level " << level << ": \"" << text << "\" lacks \"" << part << "\"";
        };
        // Briefings count from 1, so level 0 must say "level 1." and the full stop keeps "level
        // 10." from passing for it.
        says("level " + std::to_string(level + 1) + ".");
        // The phrase stops at "hostile", so both the singular and the plural match.
        says("take out " + std::to_string(data.totalKillCount) + " hostile");
        if (data.objectives.front().type != ObjectiveTypes::Kill) says("marked point");
        // The times repeat: level kTimerEntries uses the first entry again.
        const int seconds = missions.timeToCompleteLevels[static_cast<std::size_t>(level % MissionData::kTimerEntries)];
        char time[16];
        // Seconds are padded to two digits, so 125 becomes "2:05".
        std::snprintf(time, sizeof time, "%d:%02d", seconds / 60, seconds % 60);
        says(std::string("you have ") + time + ".");
        const LevelHazards* h = hazards.ForLevel(level);
        // Compared both ways: the word must be there when the level has such a hazard and must be
        // absent when it has none, including when the level has no hazard entry.
        EXPECT_EQ(text.find("bomb") != std::string::npos, h && h->numberOfTargets > 0) << level << ": " << text;
        EXPECT_EQ(text.find("escape point") != std::string::npos, h && !h->escapePoints.empty())
            << level << ": " << text;
        EXPECT_EQ(text.find("camera") != std::string::npos, h && !h->cameras.empty()) << level << ": " << text;
    }
}

// Every level of every campaign (they share the level table 0..60) in one environment, against
// the real map's navmesh, kept between runs in the build tree.
class EveryLevel : public ::testing::TestWithParam<EnvironmentId> {
protected:
    // As a member it is built before the constructor's body runs and destroyed after the
    // destructor's body, so App::Reset comes before its own teardown.
    platform::testing::EngineFixtureReset reset;
    EveryLevel() {
        platform::Prefs::Close();
        // A directory left by an earlier run is accepted; a failure to create one throws and fails
        // the test.
        std::filesystem::create_directories(BLACKLINE_LEVELCHECK_CACHE_DIR);
        platform::App::SetDataDir(BLACKLINE_LEVELCHECK_CACHE_DIR);
    }
    ~EveryLevel() override { platform::App::Reset(); }
};

TEST_P(EveryLevel, StandsOnTheMap) {
    // Static, so the scene builder's lambda can use it without a capture. It is assigned
    // separately because a static's initialiser runs only once, while this test runs once per
    // environment in the same process.
    static EnvironmentId chosen;
    chosen = GetParam();
    const auto began = std::chrono::steady_clock::now();
    platform::Engine::Get().SetBuildList({{"Map", [](platform::Scene& s) { maps::BuildEnvironment(s, chosen); }}});
    // The scene has to be loaded before the mesh is read, since loading it is what builds the map.
    platform::Engine::Get().LoadSceneNow(0);
    const platform::NavMesh& mesh = platform::NavSystem::Get().mesh();
    // On an empty mesh each point would fail, burying the real cause under a long list of
    // problems.
    ASSERT_FALSE(mesh.Empty());
    const glm::vec3 reach{0.6f, 1.0f, 0.6f};
    // The nearest mesh point must also be close: under 0.35 m sideways and under 0.6 m in height.
    // A hit 0.4 m to the side lies within reach but still counts as off the mesh.
    NavQuery nav{[&](glm::vec3 p) {
                     auto at = mesh.FindNearest(p, reach);
                     return at && glm::length(glm::vec2(at->x - p.x, at->z - p.z)) < 0.35f &&
                            std::abs(at->y - p.y) < 0.6f;
                 },
                 [&](glm::vec3 from, glm::vec3 to) {
                     platform::NavPath path = mesh.FindPath(from, to, reach);
                     // Both are required: a path marked complete and at least one corner in it.
                     return path.complete && !path.corners.empty();
                 }};
    const MissionData missions = MissionData::Load(BLACKLINE_CONTENT_DATA_DIR);
    const LayoutData layouts = LayoutData::Load(BLACKLINE_CONTENT_DATA_DIR);
    const HazardData hazards = HazardData::Load(BLACKLINE_CONTENT_DATA_DIR);
    // EXPECT and not ASSERT, so the levels are still checked when the layout has problems of its
    // own.
    EXPECT_TRUE(layouts.ProblemsOf(chosen).empty()) << Lines(layouts.ProblemsOf(chosen));
    // Collects the problems of all levels first, so one failure shows the whole list for this map.
    std::vector<std::string> all;
    for (int level = 0; level <= MissionData::kHighestLevel; ++level)
        for (const std::string& p : LevelCheck::Check(chosen, level, missions, layouts, hazards, nav)) all.push_back(p);
    EXPECT_TRUE(all.empty()) << all.size() << " problems:\n" << Lines(all);
    // The clock started before the scene was loaded, so the time includes building the map and
    // reading the data as well as the checks.
    std::printf("%s: 61 levels checked in %.2f s\n", maps::EnvironmentName(chosen),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

INSTANTIATE_TEST_SUITE_P(Environments, EveryLevel,
                         ::testing::Values(EnvironmentId::Desert, EnvironmentId::City, EnvironmentId::Arabic,
                                           EnvironmentId::Ship),
                         [](const ::testing::TestParamInfo<EnvironmentId>& info) {
                             // The environment's name becomes the end of the test's name, so it
                             // must be unique and made of letters, digits or underscores.
                             return maps::EnvironmentName(info.param);
                         });

} // namespace
