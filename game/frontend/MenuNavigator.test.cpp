/*
 * Drives MenuNavigator over a small canvas, mostly through Navigate and once through an input
 * action, and checks which button has the focus and which were clicked. The layout gives each rule
 * a case: a row for sideways moves, a button below it, a covered button that must be passed over
 * and a back button in the corner. Clicks are collected as button names in one string, so their
 * order and number can be checked too.
 */
#include "game/frontend/MenuNavigator.h"

#include "game/frontend/FrontendTesting.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFactory.h"

using platform::Object;
using platform::Scene;
namespace ui = platform::ui;

namespace {

// Three buttons in a row (A, B, C) and one below B (D); C is covered by a panel; a back button.
void BuildRow(Scene& s) {
    ui::Canvas& canvas = ui::UiFactory::CreateCanvas(s);
    Object& root = canvas.object();
    for (auto [name, x, y] :
         {std::tuple{"A", -300.0f, 0.0f}, {"B", 0.0f, 0.0f}, {"C", 300.0f, 0.0f}, {"D", 0.0f, -200.0f}})
        ui::UiFactory::CreateButton(root, name, {{0.5f, 0.5f}, {160, 60}, {x, y}}, name);
    ui::UiFactory::CreateButton(root, "Back", {{0.0f, 1.0f}, {100, 40}, {10, -10}}, "BACK");
    // Centred on C and larger than it (200 by 100 over 160 by 60), so it hides C's centre. Its
    // left edge is at 200, clear of B, which ends at 80.
    ui::UiFactory::CreateImage(root, "Cover", {{0.5f, 0.5f}, {200, 100}, {300, 0}});
    Object& frame = root.CreateChild("Focus");
    frame.AddComponent<ui::RectTransform>();
    frame.SetActive(false);
    auto& nav = root.AddComponent<MenuNavigator>();
    nav.focusFrame = frame.GetComponent<ui::RectTransform>();
    nav.backButtons.push_back(root.FindChild("Back"));
}

class MenuNavigatorTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // The event router and the input state are shared by the whole process, so leftovers from
        // an earlier test are cleared before the scene loads.
        ui::UiEvents::Main().Reset();
        platform::InputState::Main().Clear();
        LoadMenu(BuildRow);
        Step();
        for (const char* name : {"A", "B", "C", "D", "Back"})
            platform::Find(std::string("Canvas/") + name)
                ->GetComponent<ui::Button>()
                ->onClick.AddListener([this, name] { clicks += name; });
    }
    MenuNavigator& nav() { return *platform::FindObjectOfType<MenuNavigator>(); }
    std::string Focused() { return nav().focused() ? nav().focused()->name : ""; }
    std::string clicks;
};

TEST_F(MenuNavigatorTest, ArrowsMoveToTheNearestReachableButtonAndEnterPressesIt) {
    EXPECT_TRUE(nav().Navigate("enter")); // the first press only shows the focus
    EXPECT_EQ(Focused(), "Back");
    EXPECT_EQ(clicks, "");
    // A and B are equally far down, but A is less far to the side of the corner button, so it has
    // the lower score.
    EXPECT_TRUE(nav().Navigate("down"));
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(nav().Navigate("right"));
    EXPECT_EQ(Focused(), "B");
    EXPECT_FALSE(nav().Navigate("right")); // C is covered: nothing further right
    EXPECT_EQ(Focused(), "B");
    EXPECT_TRUE(nav().Navigate("down"));
    EXPECT_EQ(Focused(), "D");
    EXPECT_TRUE(nav().Navigate("enter"));
    EXPECT_EQ(clicks, "D");
    EXPECT_TRUE(platform::Find("Canvas/Focus")->activeSelf());
}

TEST_F(MenuNavigatorTest, EscapePressesTheFirstReachableBackButtonAndKeysArriveAsActions) {
    EXPECT_TRUE(nav().Navigate("escape"));
    EXPECT_EQ(clicks, "Back");
    platform::Find("Canvas/Back")->SetActive(false);
    EXPECT_FALSE(nav().Navigate("escape"));
    platform::InputState::Main().Press(MenuNavigator::kDown);
    Step();
    // Ends the press, so that the Step below does not read it as another move.
    platform::InputState::Main().EndFrame();
    // Escape clicks without setting a focus, so this first move picks the top-left widget; with
    // Back hidden, that is A.
    EXPECT_EQ(Focused(), "A");
    // A hidden focused button drops the frame.
    platform::Find("Canvas/A")->SetActive(false);
    Step();
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(platform::Engine::Get().activeScene().FindPath("Canvas/Focus")->activeSelf());
}

} // namespace
