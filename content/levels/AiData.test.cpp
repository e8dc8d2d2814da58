#include "content/levels/AiData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the problems one per line. The tests stream it into their asserts, so a failure shows
// which problems were found and not only how many.
std::string Problems(const AiData& d) {
    std::string out;
    for (const DataProblem& p : d.problems) out += p.Text() + "\n";
    return out;
}

TEST(AiData, ReadsRolesAlliesAndTheObjectiveRoute) {
    const AiData d = AiData::Parse(std::string(R"({"levels": [
        {"level": 3, "objectiveRoute": [[1, 0, 2], [3, 0, 4]],
         "soldiers": [{"levelObject": 0, "role": "patrol", "route": [[0, 0, 0], [5, 0, 0]], "firstWaypoint": 2,
                       "walk": false},
                      {"levelObject": 1, "role": "hunt"}],
         "allies": [{"name": "Ally1", "position": [1, 0, -3], "yaw": 90, "voice": "soldier2"}]}]})"));
    ASSERT_TRUE(d.problems.empty()) << Problems(d);
    const LevelAi* l = d.ForLevel(3);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->soldiers.size(), 2u);
    EXPECT_EQ(l->soldiers[0].role, "patrol");
    // 2 is the highest start this two-point route allows, because waypoints count from 1; the
    // table below refuses 2 for a route of one point.
    EXPECT_EQ(l->soldiers[0].firstWaypoint, 2);
    EXPECT_FALSE(l->soldiers[0].walk);
    EXPECT_EQ(l->soldiers[1].role, "hunt");
    ASSERT_EQ(l->allies.size(), 1u);
    // The entry gives neither faction nor followOnUse. SoldierRole itself starts with 2 and false,
    // so these values show that the parser sets its own defaults for an ally.
    EXPECT_EQ(l->allies[0].faction, 1);
    EXPECT_TRUE(l->allies[0].followOnUse);
    EXPECT_EQ(l->allies[0].voice, "soldier2");
    EXPECT_EQ(l->objectiveRoute.size(), 2u);
    EXPECT_EQ(d.ForLevel(4), nullptr);
}

// Each bad entry is one problem naming the file, the level and the field; the soldier is left out.
TEST(AiData, BadEntriesNameFileLevelAndField) {
    // entry is the text placed inside a level object, field must match the problem's path exactly,
    // and what need only occur somewhere in its message.
    struct Case {
        const char* entry;
        const char* field;
        const char* what;
    };
    // Each row holds exactly one bad entry, as the loop below counts on it. The row with
    // levelObject 0 twice fits too: the first role stays good and only soldiers[1] is refused.
    const Case cases[] = {
        {R"("soldiers": [{"levelObject": 0, "role": "dance"}])", "levels[0].soldiers[0].role", "expected \"watch\""},
        {R"("soldiers": [{"levelObject": -1}])", "levels[0].soldiers[0].levelObject", "index"},
        {R"("soldiers": [{"levelObject": 0, "role": "patrol"}])", "levels[0].soldiers[0].route", "needs a route"},
        {R"("soldiers": [{"levelObject": 0, "route": [[0, 0, 0]], "firstWaypoint": 2}])",
         "levels[0].soldiers[0].firstWaypoint", "expected 1..1"},
        {R"("soldiers": [{"levelObject": 0, "route": [[0, 0]]}])", "levels[0].soldiers[0].route[0]", "[x, y, z]"},
        {R"("soldiers": [{"levelObject": 0}, {"levelObject": 0}])", "levels[0].soldiers[1].levelObject", "already"},
        {R"("allies": [{"position": [0, 0, 0]}])", "levels[0].allies[0].name", "missing"},
        {R"("allies": [{"name": "A", "position": [0, 0, 0], "faction": 2}])", "levels[0].allies[0].faction",
         "expected 1"},
        {R"("allies": [{"name": "A", "position": [0, 0, 0], "role": "hunt"}])", "levels[0].allies[0].role", "enemy"},
        {R"("allies": [{"name": "A"}])", "levels[0].allies[0].position", "missing"},
        {R"("allies": [{"name": "A", "position": [0, 0, 0], "walk": 3}])", "levels[0].allies[0].walk", "true or false"},
        // Angles, counts and points are held to their ranges before they are converted.
        {R"("allies": [{"name": "A", "position": [0, 0, 0], "yaw": 1e308}])", "levels[0].allies[0].yaw",
         "expected degrees, -360..360"},
        {R"("allies": [{"name": "A", "position": [0, 0, 0], "yaw": 400}])", "levels[0].allies[0].yaw",
         "expected degrees, -360..360"},
        {R"("soldiers": [{"levelObject": 0, "route": [[0, 0, 0]], "firstWaypoint": 1e300}])",
         "levels[0].soldiers[0].firstWaypoint", "expected an integer"},
        {R"("allies": [{"name": "A", "position": [0, 0, 0], "faction": -1e300}])", "levels[0].allies[0].faction",
         "expected an integer"},
        {R"("soldiers": [{"levelObject": 1e300}])", "levels[0].soldiers[0].levelObject", "index"},
        {R"("allies": [{"name": "A", "position": [1e39, 0, 0]}])", "levels[0].allies[0].position",
         "off the level's ground"},
        {R"("soldiers": [{"levelObject": 0, "route": [[0, 0, 0], [0, 0, 200]]}])", "levels[0].soldiers[0].route[1]",
         "off the level's ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The level number is 5 while its place in the list is 0, so a parser that mixed up the
        // two would fail on the field path or on p.level.
        const AiData d = AiData::Parse("{\"levels\": [{\"level\": 5, " + std::string(c.entry) + "}]}");
        // One mistake must give one problem, without follow-up messages for the same entry. The
        // assert also ends the test before front() could be called on an empty list.
        ASSERT_EQ(d.problems.size(), 1u) << Problems(d);
        const DataProblem& p = d.problems.front();
        EXPECT_EQ(p.file, "ai.json");
        EXPECT_EQ(p.level, 5);
        EXPECT_EQ(p.field, c.field);
        EXPECT_NE(p.what.find(c.what), std::string::npos) << p.what;
        const LevelAi* l = d.ForLevel(5);
        ASSERT_NE(l, nullptr);
        int leftOut = 0;
        // A refused entry stays in its list with ok set to false, so it is found by counting flags
        // and not by comparing sizes.
        for (const auto* list : {&l->soldiers, &l->allies})
            for (const SoldierRole& s : *list) leftOut += !s.ok;
        EXPECT_EQ(leftOut, 1) << "the bad entry is left out, the others stay";
    }
}

TEST(AiData, BrokenFilesAreOneProblemEach) {
    EXPECT_EQ(AiData::Parse(std::nullopt).problems.front().what, "missing");
    EXPECT_EQ(AiData::Parse(std::string("{")).problems.size(), 1u);
    EXPECT_EQ(AiData::Parse(std::string("{\"levels\": 3}")).problems.front().field, "levels");
    // The second entry for level 2 and the out-of-range 99 are refused independently, and their
    // problems come in file order.
    const AiData twice = AiData::Parse(std::string(R"({"levels": [{"level": 2}, {"level": 2}, {"level": 99}]})"));
    ASSERT_EQ(twice.problems.size(), 2u) << Problems(twice);
    EXPECT_NE(twice.problems[0].what.find("listed twice"), std::string::npos);
    // The path uses the position in the list, 2, because the number 99 was not accepted as a
    // level.
    EXPECT_EQ(twice.problems[1].field, "levels[2].level");
}

TEST(AiData, OffMeshPointsAreNamed) {
    const AiData d = AiData::Parse(std::string(R"({"levels": [{"level": 1,
        "soldiers": [{"levelObject": 0, "role": "patrol", "route": [[0, 0, 0], [40, 0, 0]]}],
        "allies": [{"name": "A", "position": [44, 0, 0]}]}]})"));
    ASSERT_TRUE(d.problems.empty()) << Problems(d);
    // World and level positions are the same here, and the mesh ends before x = 10. The route
    // point at 0 passes, while those at 40 and 44 are reported, soldiers before allies.
    const auto off = d.OffMeshProblems(
        1, [](glm::vec3 p) { return p; }, [](glm::vec3 p) { return p.x < 10.0f; });
    ASSERT_EQ(off.size(), 2u);
    EXPECT_EQ(off[0], "ai.json: level 1: soldiers[0].route[1]: not on the navmesh");
    EXPECT_EQ(off[1], "ai.json: level 1: allies[0].position: not on the navmesh");
}

} // namespace
