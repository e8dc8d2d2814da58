/*
 * Checks the level panel against saved counters that are in range, out of range or not yet
 * written. BuildPanel makes a panel with the child layout LevelSelection expects, and the fixture
 * finds it again by path. The tests load the menu, activate the panel, run a step and then compare
 * saved values, static flags and button children.
 */
#include "game/frontend/LevelSelection.h"

#include "game/frontend/FrontendTesting.h"
#include "platform/ui/Button.h"

using platform::Object;
using platform::Prefs;
using platform::Scene;

namespace {

// The panel with two tabs' worth of buttons: 61 in tab 1, 21 in tab 2 (label, badge, frame).
void BuildPanel(Scene& s) {
    Object& panel = s.CreateObject("Levels");
    // Inactive while its lists are being filled; each test activates it once the menu is loaded.
    panel.SetActive(false);
    auto& selection = panel.AddComponent<LevelSelection>();
    for (int tab = 0; tab < 4; ++tab) {
        Object& list = panel.CreateChild("List" + std::to_string(tab + 1));
        selection.missionarr.push_back(&list);
        // All four tabs get buttons. Levels count from 0, so bounds of 60 and 20 need 61 and 21
        // buttons.
        const int count = tab == 0 ? 61 : 21;
        for (int l = 0; l < count; ++l) {
            Object& b = list.CreateChild(std::to_string(l));
            b.AddComponent<platform::ui::Button>().interactable = l == 0;
            // Creation order matters: LevelSelection reaches the lock as child 1 and the frame as
            // child 2.
            b.CreateChild("Label");
            b.CreateChild("Lock").SetActive(l != 0);
            b.CreateChild("Frame").SetActive(false);
            auto& target = tab == 0   ? selection.Level
                           : tab == 1 ? selection.Level1
                           : tab == 2 ? selection.Level2
                                      : selection.Level3;
            target.push_back(&b);
        }
    }
}

class LevelSelectionTest : public FrontendTest {
protected:
    // Looked up on each call because the tests load the menu themselves, one of them several
    // times.
    Object& panel() { return *platform::Engine::Get().activeScene().FindPath("Levels"); }
    LevelSelection& selection() { return *panel().GetComponent<LevelSelection>(); }
    bool Shown(const std::string& path) { return panel().FindChild(path)->activeSelf(); }
};

TEST_F(LevelSelectionTest, AStoredLevelPastTheTabsButtonsIsRecordedWithNoFrameAndTheTabPullsItBack) {
    // Marks the first run as done; otherwise OnStart would switch the choice to campaign 1.
    Prefs::SetInt("firsttermexe", 1);
    Prefs::SetInt("unlocked2", 45); // wins can raise it past tab 2's clamp of 20
    LevelSelection::Mission1 = true;
    LoadMenu(BuildPanel);
    panel().SetActive(true);
    Step();
    EXPECT_EQ(Prefs::GetInt("Level1"), 45);
    EXPECT_TRUE(LevelSelection::Mission1);
    for (int l = 0; l < 21; ++l) EXPECT_FALSE(Shown("List2/" + std::to_string(l) + "/Frame")) << l;
    // Four campaigns plus counters of 0, 45, 0 and 0.
    EXPECT_EQ(LevelSelection::UnlockLevelNumberCount, 49);
    selection().mission2();
    EXPECT_EQ(Prefs::GetInt("unlocked2"), 20);
    EXPECT_EQ(Prefs::GetInt("Level1"), 20);
    EXPECT_TRUE(Shown("List2/20/Frame"));
    EXPECT_FALSE(Shown("List2/20/Lock"));
    EXPECT_TRUE(Shown("List2"));
    EXPECT_FALSE(Shown("List1"));
}

TEST_F(LevelSelectionTest, OpeningATabOnlyUnlocksAndCountersAreClampedBothWays) {
    // 60 and 61 sit on either side of the first tab's bound, and -3 lies below the lower one.
    const struct { int stored, kept; } cases[] = {{-3, 0}, {0, 0}, {7, 7}, {60, 60}, {61, 60}, {2000000000, 60}};
    for (const auto& c : cases) {
        Prefs::Close();
        Prefs::SetInt("firsttermexe", 1);
        Prefs::SetInt("unlocked", c.stored);
        LoadMenu(BuildPanel);
        panel().SetActive(true);
        Step();
        selection().mission1();
        EXPECT_EQ(Prefs::GetInt("unlocked"), c.kept) << c.stored;
        EXPECT_EQ(selection().UnLockLevelNo, c.kept);
        EXPECT_EQ(Prefs::GetInt("Level"), c.kept);
        EXPECT_TRUE(
            selection().Level[static_cast<std::size_t>(c.kept)]->GetComponent<platform::ui::Button>()->interactable);
        // At 60 the last button is unlocked and there is no next one to check.
        if (c.kept < 60) {
            EXPECT_FALSE(selection()
                             .Level[static_cast<std::size_t>(c.kept + 1)]
                             ->GetComponent<platform::ui::Button>()
                             ->interactable);
        }
    }
}

// No counter is written beforehand, so the total is the bare campaign count, and the first-run
// branch is what picks level 0.
TEST_F(LevelSelectionTest, FirstRunOnAnInstallChoosesCampaignOneLevelZeroAndCountsFour) {
    LoadMenu(BuildPanel);
    panel().SetActive(true);
    Step();
    EXPECT_EQ(LevelSelection::UnlockLevelNumberCount, 4);
    EXPECT_TRUE(LevelSelection::Mission);
    EXPECT_FALSE(LevelSelection::Mission1 || LevelSelection::Mission2 || LevelSelection::Mission3);
    EXPECT_EQ(Prefs::GetInt("Level"), 0);
    EXPECT_EQ(Prefs::GetInt("firsttermexe"), 1);
    EXPECT_TRUE(Shown("List1/0/Frame"));
    EXPECT_EQ(LevelSelection::instance.get(), &selection());
}

} // namespace
