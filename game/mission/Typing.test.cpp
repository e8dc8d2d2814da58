/*
 * Drives the Typing component through a loaded scene: BuildDialog makes a closed dialog, Open sets
 * the message and activates the object, and the tests advance game time and read back text, scale
 * and active state. The expected moments add up Typing's own delays: typing starts 0.4 s after
 * opening, each step takes typingDelay, and the dialog closes disableTime after the last step.
 */
#include "game/mission/Typing.h"

#include "game/mission/MissionTesting.h"
#include "platform/ui/Text.h"

using platform::Object;
using platform::Scene;

namespace {

void BuildDialog(Scene& s) {
    Object& dialog = s.CreateObject("Dialog");
    dialog.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    auto& text = dialog.AddComponent<platform::ui::Text>();
    dialog.AddComponent<Typing>().textComp = &text;
    dialog.SetActive(false);
}

class TypingTest : public MissionTest {
protected:
    Object& dialog() { return *platform::Engine::Get().activeScene().FindPath("Dialog"); }
    Typing& typing() { return *dialog().GetComponent<Typing>(); }
    std::string shown() { return dialog().GetComponent<platform::ui::Text>()->text; }
    void Open(std::string message) {
        typing().message = std::move(message);
        dialog().SetActive(true);
    }
};

TEST_F(TypingTest, OpeningPopsTheDialogOpenSideways) {
    LoadMission(BuildDialog);
    Step();
    Open("Hello World");
    Run(0.17);
    // 0.17 s is about half of the 0.35 s pop-open; the wide bounds leave room for easing and for
    // whole frames.
    const float half = dialog().transform().localScale().x;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    Run(0.25);
    EXPECT_FLOAT_EQ(dialog().transform().localScale().x, 1.0f);
}

TEST_F(TypingTest, TypesOnScheduleAndWaitsInGameTime) {
    LoadMission(BuildDialog);
    Step();
    typing().typingDelay = 0.1f;
    Open("abcdef");
    Run(0.4 + 0.25);  // "", "a", "ab" due at 0.4, 0.5, 0.6
    EXPECT_EQ(shown(), "ab");
    platform::Time::SetTimeScale(0.0f);
    Run(1.0);
    EXPECT_EQ(shown(), "ab") << "a frozen game freezes the typewriter";
    platform::Time::SetTimeScale(1.0f);
    // The clock resumes at 0.65 s and reaches 1.05 s, just past the "f" due at 1.0 s and well
    // before the dialog closes.
    Run(0.4);
    EXPECT_EQ(shown(), "abcdef");
}

TEST_F(TypingTest, MultiByteLettersAreTypedWhole) {
    LoadMission(BuildDialog);
    Step();
    typing().typingDelay = 0.1f;
    Open("\xC3\xA9t\xC3\xA9");  // "été"
    // 0.55 s lies between the first letter at 0.5 s and the second at 0.6 s. The first letter is
    // two bytes, so counting bytes would show half of it here.
    Run(0.4 + 0.15);
    EXPECT_EQ(shown(), "\xC3\xA9");
}

TEST_F(TypingTest, EmptyMessageShowsNothingThenCloses) {
    LoadMission(BuildDialog);
    Step();
    Open("");
    Run(1.3);
    EXPECT_TRUE(dialog().activeSelf());
    EXPECT_EQ(shown(), "");
    Run(0.3);  // 0.4 + 0.01 + 1.0 after opening
    EXPECT_FALSE(dialog().activeSelf());
}

TEST_F(TypingTest, ClearDataStopsTypingAndEmptiesTheTextOnTheNextFrame) {
    LoadMission(BuildDialog);
    Step();
    typing().typingDelay = 0.1f;
    Open("a long message to type");
    Run(0.7);
    ASSERT_FALSE(shown().empty());
    typing().ClearData();
    // ClearText waits one frame before it empties the text, so the old text is still there right
    // after the call.
    EXPECT_FALSE(shown().empty());
    Step();
    EXPECT_EQ(shown(), "");
    Run(1.0);
    EXPECT_EQ(shown(), "") << "typing does not resume";
}

TEST_F(TypingTest, DisableCollapsesAndClosesTheDialog) {
    LoadMission(BuildDialog);
    Open("x");
    Run(0.5);
    typing().Disable();
    EXPECT_FALSE(dialog().activeSelf());
    EXPECT_EQ(dialog().transform().localScale(), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace
