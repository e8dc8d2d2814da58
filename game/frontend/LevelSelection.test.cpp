/*
 * Checks the level panel on a scene of four lists through the saved keys, the campaign flags and
 * the button children it leaves behind. Tests that need earlier progress seed Prefs and the static
 * flags first, then load the scene, activate the panel and step a frame, because enabling and
 * starting read that state. Seeding firsttermexe with 1 keeps the first-run branch from choosing
 * campaign 1 over the case under test.
 */
#include "game/frontend/LevelSelection.h"

#include "game/frontend/FrontendTesting.h"
#include "platform/ui/Button.h"

using platform::Object;
using platform::Prefs;
using platform::Scene;

namespace {

// The panel with four tabs of 61 level buttons each (label, badge, frame).
void BuildPanel(Scene& s) {
    Object& panel = s.CreateObject("Levels");
    // Kept inactive while it is built, so the component is not enabled before its lists are
    // filled; the tests activate it themselves.
    panel.SetActive(false);
    auto& selection = panel.AddComponent<LevelSelection>();
    for (int tab = 0; tab < 4; ++tab) {
        Object& list = panel.CreateChild("List" + std::to_string(tab + 1));
        selection.missionarr.push_back(&list);
        const int count = 61;
        for (int l = 0; l < count; ++l) {
            Object& b = list.CreateChild(std::to_string(l));
            // Level 0 alone starts pressable and without a badge, so any other open level found
            // later is the work of OpenTab.
            b.AddComponent<platform::ui::Button>().interactable = l == 0;
            // The order of creation matters: LevelSelection finds the badge as child 1 and the
            // frame as child 2, so the label has to come first as child 0.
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
    // Looked up on every call, because tests that load the scene once per case would otherwise
    // hold a reference to an earlier panel.
    Object& panel() { return *platform::Engine::Get().activeScene().FindPath("Levels"); }
    LevelSelection& selection() { return *panel().GetComponent<LevelSelection>(); }
    // Reads the object's own switch, not that of its parents, so a frame can count as shown inside
    // a hidden list. The path must exist.
    bool Shown(const std::string& path) { return panel().FindChild(path)->activeSelf(); }
    // Counts the set flags as well, so a second flag left on fails the check even when the wanted
    // one is set.
    static bool CampaignFlagSet(int campaign) {
        int set = 0;
        for (int c = 0; c < 4; ++c) set += LevelSelection::CampaignFlag(c) ? 1 : 0;
        return set == 1 && LevelSelection::CampaignFlag(campaign);
    }
};

// Wins raise every campaign's counter up to 60: opening the tab keeps that progress, every level it
// reached can be seen and chosen, and the highest one is chosen with its frame.
TEST_F(LevelSelectionTest, EveryCampaignKeepsTheProgressItsCounterRecorded) {
    // Each row pairs a counter key with a level key, and their numbers differ by one: "unlocked2"
    // goes with "Level1", both for campaign index 1.
    const struct {
        int campaign;
        const char* unlocked;
        const char* level;
        int stored;
    } cases[] = {{1, "unlocked2", "Level1", 35},
                 {2, "unlocked3", "Level2", 60},
                 {3, "unlocked4", "Level3", 21},
                 {0, "unlocked", "Level", 44}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Prefs::Close();
        Prefs::SetInt("firsttermexe", 1);
        Prefs::SetInt(c.unlocked, c.stored);
        // The flags are static and survive the scene load, so all four are written; one left from
        // the previous case could be the first that OnEnable finds.
        LevelSelection::Mission = c.campaign == 0;
        LevelSelection::Mission1 = c.campaign == 1;
        LevelSelection::Mission2 = c.campaign == 2;
        LevelSelection::Mission3 = c.campaign == 3;
        LoadMenu(BuildPanel);
        panel().SetActive(true);
        Step();
        const std::string list = "List" + std::to_string(c.campaign + 1) + "/";
        // Checked before a tab handler is called. With isplaybtn false and firsttermexe at 1,
        // OnStart opens no tab, so the level can only come from OnEnable.
        EXPECT_EQ(Prefs::GetInt(c.level), c.stored) << "enabling re-selects the highest level";
        EXPECT_TRUE(Shown(list + std::to_string(c.stored) + "/Frame"));
        switch (c.campaign) {
            case 0: selection().mission1(); break;
            case 1: selection().mission2(); break;
            case 2: selection().mission3(); break;
            default: selection().mission4(); break;
        }
        EXPECT_EQ(Prefs::GetInt(c.unlocked), c.stored) << "no progress lost";
        EXPECT_EQ(Prefs::GetInt(c.level), c.stored);
        EXPECT_TRUE(CampaignFlagSet(c.campaign));
        // Cuts the trailing slash, turning "List2/" into the path of the list itself.
        EXPECT_TRUE(Shown(list.substr(0, list.size() - 1)));
        // With 35 stored, the frame shows on button 35 alone, badges remain on 36 to 60, and
        // buttons 0 to 35 can be pressed.
        for (int l = 0; l <= 60; ++l) {
            const std::string button = list + std::to_string(l);
            EXPECT_EQ(Shown(button + "/Frame"), l == c.stored) << l;
            EXPECT_EQ(Shown(button + "/Lock"), l > c.stored) << l;
            EXPECT_EQ(panel().FindChild(button)->GetComponent<platform::ui::Button>()->interactable, l <= c.stored)
                << l;
        }
    }
}

TEST_F(LevelSelectionTest, OpeningATabOnlyUnlocksAndCountersAreClampedBothWays) {
    // The rows cover a value below the range, both ends, one inside, one just past the end and one
    // far past it.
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
        // At 60 there is no next button to test: index 61 would lie past the 61 entries.
        if (c.kept < 60) {
            EXPECT_FALSE(selection()
                             .Level[static_cast<std::size_t>(c.kept + 1)]
                             ->GetComponent<platform::ui::Button>()
                             ->interactable);
        }
    }
}

// Back from a mission of campaign 3 and through PLAY again: the panel opens on campaign 3, not 1.
TEST_F(LevelSelectionTest, ThePlayButtonOpensTheCampaignPlayedLast) {
    Prefs::SetInt("firsttermexe", 1);
    Prefs::SetInt("unlocked3", 4);
    // Mission2 flags campaign index 2, which is why the expectations name List3 and the key
    // "Level2".
    LevelSelection::Mission2 = true;
    // Makes OnStart open the flagged tab. Without it OnEnable would still choose the level, but
    // nothing would hide List1.
    MMainMenu::isplaybtn = true;
    LoadMenu(BuildPanel);
    panel().SetActive(true);
    Step();
    EXPECT_TRUE(Shown("List3"));
    EXPECT_FALSE(Shown("List1"));
    EXPECT_TRUE(CampaignFlagSet(2));
    EXPECT_EQ(Prefs::GetInt("Level2"), 4);
    EXPECT_TRUE(Shown("List3/4/Frame"));
}

TEST_F(LevelSelectionTest, FirstRunOnAnInstallChoosesCampaignOneLevelZeroAndCountsFour) {
    LoadMenu(BuildPanel);
    panel().SetActive(true);
    Step();
    // Four counters at 0 plus one open level per campaign make 4.
    EXPECT_EQ(LevelSelection::UnlockLevelNumberCount, 4);
    EXPECT_TRUE(LevelSelection::Mission);
    EXPECT_FALSE(LevelSelection::Mission1 || LevelSelection::Mission2 || LevelSelection::Mission3);
    EXPECT_EQ(Prefs::GetInt("Level"), 0);
    EXPECT_EQ(Prefs::GetInt("firsttermexe"), 1);
    EXPECT_TRUE(Shown("List1/0/Frame"));
    EXPECT_EQ(LevelSelection::instance.get(), &selection());
}

} // namespace
