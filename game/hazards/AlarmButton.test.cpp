/*
 * Plays the switch through a test level by moving the player or an enemy, pressing use and
 * checking the alarm flag, the prompt and the recorded events. The extra hook adds the switch, its
 * prompt and the enemy, so SetUp assigns it before calling Load.
 */
#include "game/hazards/AlarmButton.h"

#include "game/hazards/HazardTestScene.h"

#include <gtest/gtest.h>

using namespace hazardtest;

namespace {

constexpr glm::vec3 kAtSwitch{0.0f, 0.0f, 5.0f};

class AlarmButtonTest : public HazardTest {
protected:
    AlarmButton* button = nullptr;
    Object* prompt = nullptr;
    Object* walker = nullptr;

    void SetUp() override {
        HazardTest::SetUp();
        extra = [this](platform::Scene& s) {
            Object& o = Volume(s, "AlarmSwitch", {0.0f, 1.0f, 5.0f}, {3.0f, 3.0f, 3.0f});
            button = &o.AddComponent<AlarmButton>();
            prompt = &s.CreateObject("AlarmPrompt");
            prompt->SetActive(false);
            button->alarmButtonImage = prompt;
            // An enemy walking about, away from the switch for now.
            walker = &s.CreateObject("Enemy");
            walker->tag = "NPC";
            walker->transform().SetPosition({20.0f, 0.0f, 0.0f});
            walker->AddComponent<platform::CharacterBody>().center = {0, 1, 0};
        };
        Load();
    }
    // Sets the flag that the switch reads and starts the sound by hand, so that a test can see
    // both end.
    void RaiseAlarm() {
        game->isAlarmedOn = true;
        game->alarmAudioSource->Play();
    }
    // The second frame, with the key up, lets the next call count as a new press.
    void Press() {
        Use(true);
        Frames(1);
        Use(false);
        Frames(1);
    }
    // The member is private, so it is read through its description; this depends on the name
    // registered in Describe.
    bool Armed() const { return button->type().FindField("isTrigger")->get(*button).AsBool().value(); }
};

TEST_F(AlarmButtonTest, WithNoAlarmThePlayerGetsNoPromptAndAPressDoesNothing) {
    MoveTo(kAtSwitch);
    EXPECT_FALSE(prompt->activeSelf());
    Press();
    EXPECT_FALSE(Armed());
    EXPECT_TRUE(alarms.empty());
    RaiseAlarm();
    Press();  // still inside: an entry before the alarm armed nothing
    EXPECT_TRUE(game->isAlarmedOn);
}

TEST_F(AlarmButtonTest, DuringTheAlarmThePromptShowsAndAPressSwitchesItOff) {
    RaiseAlarm();
    MoveTo(kAtSwitch);
    EXPECT_TRUE(prompt->activeSelf());
    Press();
    EXPECT_FALSE(game->isAlarmedOn);
    EXPECT_FALSE(AlarmSounds());
    EXPECT_FALSE(prompt->activeSelf());
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_FALSE(alarms[0].raised);
    // Pressed again with the alarm off: nothing more to clear.
    Press();
    // The switch is still armed, but the second press finds isAlarmedOn false and publishes no
    // further event.
    EXPECT_EQ(alarms.size(), 1u);
}

TEST_F(AlarmButtonTest, OnceArmedAPressAnywhereSwitchesItOffAgainAndAgain) {
    RaiseAlarm();
    MoveTo(kAtSwitch);
    // Leaving the volume takes away the prompt but not the arming.
    MoveTo(kAway);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_TRUE(game->isAlarmedOn);
    Press();
    EXPECT_FALSE(game->isAlarmedOn);
    // A camera raises it again: the armed switch answers the next press.
    RaiseAlarm();
    Press();
    EXPECT_FALSE(game->isAlarmedOn);
    EXPECT_FALSE(AlarmSounds());
}

TEST_F(AlarmButtonTest, AnEnemyInTheVolumeArmsTheSwitchWithoutAPrompt) {
    RaiseAlarm();
    walker->transform().SetPosition(kAtSwitch);
    Frames(1);
    // OnTriggerEnter arms for any collider and looks at the tag just for the prompt.
    EXPECT_TRUE(Armed());
    EXPECT_FALSE(prompt->activeSelf());
    Press();
    EXPECT_FALSE(game->isAlarmedOn);
}

}  // namespace
