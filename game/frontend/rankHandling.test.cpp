/*
 * Checks the board on a small scene of six rows, each a background with a name and a score label,
 * and a pool of ten names. The tests save their numbers first, load the scene, step once and read
 * the result back from the labels and colours. Since names and steps are random, they check
 * ranges, order and uniqueness instead of exact opponents. Later builds are started through the
 * board's button handlers, which rebuild at once without another step.
 */
#include "game/frontend/rankHandling.h"

#include "game/frontend/FrontendTesting.h"
#include "platform/ui/Image.h"

#include <set>
#include <string>

using platform::Object;
using platform::Scene;

namespace {

constexpr int kRows = 6;

void BuildBoard(Scene& s) {
    Object& panel = s.CreateObject("RankPanel");
    for (int k = 0; k < kRows; ++k) {
        Object& row = panel.CreateChild("Row" + std::to_string(k));
        // A dark grey that differs from both the player's green and the white used for a missing
        // background, so a wrongly restored colour shows up.
        row.AddComponent<platform::ui::Image>().color = {0.1f, 0.1f, 0.1f, 1};
        Object& name = row.CreateChild("Name");
        name.tag = "Names";
        name.AddComponent<platform::ui::Text>();
        Object& score = row.CreateChild("Score");
        score.tag = "Score";
        score.AddComponent<platform::ui::Text>();
    }
    auto& board = panel.CreateChild("Board").AddComponent<rankHandling>();
    for (int k = 0; k < kRows; ++k)
        board.playerMarks.emplace_back(&panel.FindChild("Row" + std::to_string(k))->CreateChild("You"));
    // More names than rows, so no opponent's row falls back to a blank name.
    for (int i = 0; i < 10; ++i) board.Names.push_back(std::string("N").append(std::to_string(i)));
    board.MaxValue = 20000;
    board.globalKillText = &panel.CreateChild("Headline").AddComponent<platform::ui::Text>();
}

class RankBoardTest : public FrontendTest {
protected:
    rankHandling& board() { return *platform::FindObjectOfType<rankHandling>(); }
    std::string Text(int row, const char* part) {
        return platform::Find("RankPanel/Row" + std::to_string(row) + "/" + part)
            ->GetComponent<platform::ui::Text>()
            ->text;
    }
    // stoi stops at the first blank, so the padding after the number does no harm.
    int Score(int row) { return std::stoi(Text(row, "Score")); }
    glm::vec4 Background(int row) {
        return platform::Find("RankPanel/Row" + std::to_string(row))->GetComponent<platform::ui::Image>()->color;
    }
};

TEST_F(RankBoardTest, ScoresFallFromTheCeilingBySteps10To33AndOnlyThePlayersRowIsGreen) {
    // Saved before the scene loads, because the board reads the currency and the name while it is
    // being enabled.
    platform::Prefs::SetInt("TotalEarning", 0);
    platform::Prefs::SetString("nameIs", "Owl");
    platform::Prefs::SetInt("GlobalKill", 5);
    LoadMenu(BuildBoard);
    Step();
    // Six steps take off at most 6 * 33 = 198, so no score falls below 19802 and a currency of 0
    // ends in the last row.
    EXPECT_EQ(board().playerRow, kRows - 1);
    EXPECT_EQ(Text(kRows - 1, "Name"), "        Owl");
    EXPECT_EQ(Text(kRows - 1, "Score"), "0" + std::string(18, ' '));
    EXPECT_EQ(board().globalKillText->text, "5");
    int above = 20000;
    // The last row is left out: it shows the player's currency, not a generated score.
    for (int k = 0; k < kRows - 1; ++k) {
        const int step = above - Score(k);
        EXPECT_GE(step, 10) << k;
        EXPECT_LE(step, 33) << k;
        EXPECT_EQ(Text(k, "Score").size(), std::to_string(Score(k)).size() + 18);
        EXPECT_EQ(Background(k), glm::vec4(0.1f, 0.1f, 0.1f, 1)) << k;
        above = Score(k);
    }
    EXPECT_EQ(Background(kRows - 1), glm::vec4(0, 1, 0, 1));
}

TEST_F(RankBoardTest, PlayerTakesTheFirstRowTheCurrencyReachesAndEveryBuildHasOnePlayerRow) {
    platform::Prefs::SetInt("TotalEarning", 19990); // reached by a row between 1 and 33 steps down
    LoadMenu(BuildBoard);
    Step();
    // One build could pass by luck; repeating it also shows that the pool survives each restore
    // and shuffle.
    for (int build = 0; build < 20; ++build) {
        board().TotalKillbtn();
        int players = 0;
        std::set<std::string> names;
        for (int k = 0; k < kRows; ++k) {
            // This test saves no name, so the player's label is the eight leading blanks alone,
            // while an opponent's has a name after them.
            const bool player = Text(k, "Name") == "        ";
            players += player;
            if (!player) names.insert(Text(k, "Name"));
        }
        EXPECT_EQ(players, 1);
        EXPECT_EQ(names.size(), static_cast<std::size_t>(kRows - 1)); // no opponent twice
        // The whole pool is in one list or the other: a lost name or one copied twice would change
        // the sum.
        EXPECT_EQ(board().Names.size() + board().randomList.size(), 10u);
        // The player's row is the first whose generated score the currency reaches.
        const int row = board().playerRow;
        for (int k = 0; k < row; ++k) EXPECT_GT(Score(k), 19990);
        // The row below is at least 10 under a score the currency had reached, so it shows 19980
        // or less. A player in the last row has none below.
        if (row + 1 < kRows) {
            EXPECT_LT(Score(row + 1), 19990);
        }
    }
    // Above both ceilings, so the first row is reached whatever the steps are.
    platform::Prefs::SetInt("TotalEarning", 50000);
    board().headshotbtn();
    EXPECT_EQ(board().playerRow, 0);
    EXPECT_EQ(board().MaxValue, 10000);
    EXPECT_LT(Score(1), 10000 - 19); // two steps below the ceiling at least
}

// The player's row moves with the currency: the row it left takes back the scene's colour and loses
// the player's tag, so one row only ever reads as the player's.
TEST_F(RankBoardTest, ARowThePlayerLeftLooksLikeTheOthersAgain) {
    platform::Prefs::SetInt("TotalEarning", 50000);
    LoadMenu(BuildBoard);
    Step();
    ASSERT_EQ(board().playerRow, 0);
    EXPECT_EQ(Background(0), glm::vec4(0, 1, 0, 1));
    platform::Prefs::SetInt("TotalEarning", 0);
    // The same board is built again with the player moving from row 0 to row 5, so row 0 has a
    // tint and a tag to lose.
    board().TotalKillbtn();
    ASSERT_EQ(board().playerRow, kRows - 1);
    for (int k = 0; k < kRows; ++k) {
        const bool player = k == kRows - 1;
        EXPECT_EQ(Background(k), player ? glm::vec4(0, 1, 0, 1) : glm::vec4(0.1f, 0.1f, 0.1f, 1)) << k;
        const Object* tag = platform::Find("RankPanel")->FindChild("Row" + std::to_string(k) + "/You");
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->activeSelf(), player) << k;
    }
}

TEST_F(RankBoardTest, DisablingRestoresThePoolAndTheDistance) {
    LoadMenu(BuildBoard);
    Step();
    rankHandling& shown = board();
    EXPECT_TRUE(shown.Names.empty());
    EXPECT_EQ(shown.randomList.size(), 10u);
    // The board is a child of the panel, so switching the panel off disables it and runs its
    // restore.
    shown.object().parent()->SetActive(false);
    EXPECT_EQ(shown.Names.size(), 10u);
    // Six steps had brought this to between 60 and 198.
    EXPECT_EQ(shown.DifferenceRange, 0);
    EXPECT_FALSE(shown.isfirsttime);
}

} // namespace
