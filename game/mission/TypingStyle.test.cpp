/*
 * Tests the briefing through a whole mission instead of calling Typer directly. Load stores the
 * text, BuildBriefing puts it into the UiManager's Messages, and the UiManager hands it to the
 * typewriter when it starts. The tests then advance game time and compare the text, NPCs, controls
 * and panels with the schedule: 1 s of delay, 0.1 s per step and 2 s before closing.
 */
#include "game/mission/TypingStyle.h"

#include "game/mission/MissionTesting.h"
#include "game/mission/UiManager.h"
#include "platform/ui/Text.h"

using platform::Object;
using platform::Scene;

namespace {

std::string briefing; // the level 0 briefing of the scene being built

// Two NPCs, the controls, the briefing panel with its OK button and text, and the mission's
// UiManager, which starts the briefing with a delay of 1 s.
void BuildBriefing(Scene& s) {
    for (const char* name : {"Enemy1", "Enemy2"}) s.CreateObject(name).tag = "NPC";
    Object& controls = s.CreateObject("Controls");
    Object& parent = s.CreateObject("Briefing");
    Object& panel = s.CreateObject("Panel", &parent);
    Object& ok = s.CreateObject("OK", &panel);
    ok.SetActive(false);
    Object& textObject = s.CreateObject("Text", &parent);
    // TypingStyle::OnCreate takes the Text from its own object, so both components go on this one,
    // the Text first.
    textObject.AddComponent<platform::ui::Text>();
    auto& typer = textObject.AddComponent<TypingStyle>();
    typer.tutorialpenel = &panel;
    typer.okbtn = &ok;
    typer.parenttutorial = &parent;
    auto& ui = s.CreateObject("UI").AddComponent<UiManager>();
    ui.arracontrols = {&controls};
    ui.TutorialText = &textObject;
    ui.parenttutorial = &parent;
    ui.Messages = {briefing};
}

class TypingStyleTest : public MissionTest {
protected:
    void Load(std::string text) {
        // BuildBriefing receives only the scene, so the text has to be in place before LoadMission
        // runs it.
        briefing = std::move(text);
        LoadMission(BuildBriefing);
        Step();
    }
    Object& at(const char* path) { return *platform::Engine::Get().activeScene().FindPath(path); }
    std::string shown() { return at("Briefing/Text").GetComponent<platform::ui::Text>()->text; }
    // Not the opposite of released(): both are false when only some of the three objects are
    // switched, so a partial freeze fails either check.
    bool frozen() {
        return !at("Enemy1").activeSelf() && !at("Enemy2").activeSelf() && !at("Controls").activeSelf();
    }
    bool released() { return at("Enemy1").activeSelf() && at("Enemy2").activeSelf() && at("Controls").activeSelf(); }
};

TEST_F(TypingStyleTest, BriefingFreezesTheLevelUntilTwoSecondsAfterTheLastCharacter) {
    const std::string text = "Clear the compound."; // 19 characters: done at 1.0 + 20 * 0.1 = 3.0 s
    Load(text);
    EXPECT_TRUE(TypingStyle::instace);
    EXPECT_TRUE(frozen());
    Run(0.9);
    EXPECT_EQ(shown(), "");
    Run(1.6);  // 2.5 s: typing began at about 1.0 s
    // At 2.5 s the schedule stands at 15 characters; the range allows for frames that fall
    // slightly early or late.
    EXPECT_GE(shown().size(), 13u);
    EXPECT_LE(shown().size(), 16u);
    EXPECT_EQ(text.rfind(shown(), 0), 0u) << "a prefix of the briefing";
    Run(0.6);  // 3.1 s
    EXPECT_EQ(shown(), text);
    EXPECT_TRUE(frozen());
    EXPECT_FALSE(at("Briefing/Panel/OK").activeSelf()) << "a briefing under 30 characters has no OK";
    // Closing is due at 3.0 + 2.0 = 5.0 s, so the checks at 4.8 s and 5.2 s lie on either side of
    // it.
    Run(1.7);  // 4.8 s
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(at("Briefing").activeSelf());
    Run(0.4);  // 5.2 s
    EXPECT_TRUE(released());
    EXPECT_FALSE(at("Briefing").activeSelf());
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(TypingStyle::gosound);
    EXPECT_TRUE(platform::Log::CapturedContains("On1"));
}

TEST_F(TypingStyleTest, OkButtonAppearsWithTheThirtiethCharacter) {
    const std::string text(30, 'x');
    Load(text);
    // At 3.95 s character 29, due at 3.9 s, is shown and character 30, due at 4.0 s, is not; the
    // next 0.1 s passes it.
    Run(1.0 + 29 * 0.1 + 0.05);
    EXPECT_EQ(shown().size(), 29u);
    EXPECT_FALSE(at("Briefing/Panel/OK").activeSelf());
    Run(0.1);
    EXPECT_EQ(shown(), text) << "30 characters are the whole briefing";
    EXPECT_TRUE(at("Briefing/Panel/OK").activeSelf());
}

TEST_F(TypingStyleTest, OkEndsTheFreezeAtOnceWhileTheTypingRunsToItsEnd) {
    const std::string text = "Reach the radio tower and destroy the antenna."; // 46 characters
    Load(text);
    Run(1.0 + 31 * 0.1);
    ASSERT_TRUE(at("Briefing/Panel/OK").activeSelf());
    TypingStyle::instace->OkBtn();
    EXPECT_TRUE(released());
    EXPECT_FALSE(at("Briefing/Panel").activeSelf());
    EXPECT_FALSE(at("Briefing/Panel/OK").activeSelf());
    TypingStyle::instace->OkBtn();  // a second press changes nothing
    EXPECT_TRUE(released());
    // This reaches 6.1 s. The 46th character was due at 5.6 s and the last step ended at 5.7 s, so
    // closing is due at 7.7 s, within the next run.
    Run(2.0);
    EXPECT_EQ(shown(), text);
    EXPECT_TRUE(at("Briefing").activeSelf());
    Run(2.0);
    EXPECT_FALSE(at("Briefing").activeSelf()) << "the closing routine still closes the briefing";
}

TEST_F(TypingStyleTest, EmptyBriefingClosesTwoSecondsAfterItsOnlyStep) {
    Load("");
    // The single step for i = 0 ends at 1.1 s, which puts the closing at 3.1 s: still frozen at
    // 3.0 s, released at 3.2 s.
    Run(1.0 + 0.1 + 1.9);
    EXPECT_TRUE(frozen());
    Run(0.2);
    EXPECT_TRUE(released());
}

} // namespace
