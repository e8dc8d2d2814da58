/*
 * Builds a small mission scene in BuildController and checks what GameController does in it: the
 * volume restored at creation, the start of the mission, the message dialog's timing, the target
 * count, the alarm and the weapon picture. Tests hand the builder to LoadMission, then reach the
 * controller through GameController::Instance and the dialog by its scene path. Step and Run move
 * the scene on, and the dialog tests add up Run's seconds from the moment a message was opened.
 * MGameManager and the listener volume outlive a scene, so tests that depend on them set them
 * before they load or check.
 */
#include "game/mission/GameController.h"

#include "game/mission/MissionTesting.h"
#include "game/mission/Typing.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

using platform::Object;
using platform::Scene;

namespace {

// 8000 * 5 samples at 8000 per second make five seconds of sound, so the clip cannot end by itself
// between Play and the IsPlaying checks of the alarm test.
std::shared_ptr<const platform::AudioClip> Siren() {
    return platform::AudioClip::FromFloat("Siren", std::vector<float>(8000 * 5, 0.25f), 8000);
}

// The controller with its dialog, controls, one intro and an alarm; everything starts as a scene
// would have it: controls and intro as set up for an intro, dialog closed.
void BuildController(Scene& s) {
    Object& camera = s.CreateObject("Main Camera");
    camera.AddComponent<platform::AudioListener>();
    // The disabled camera, the inactive controls and the active intro are each the opposite of
    // what StartMission leaves behind, so the creation test can tell that it ran.
    camera.AddComponent<platform::Camera>().SetEnabled(false);
    Object& controls = s.CreateObject("Controls");
    controls.SetActive(false);
    Object& intro = s.CreateObject("Intro");
    Object& canvas = s.CreateObject("Canvas");
    Object& dialog = s.CreateObject("MessageDialog", &canvas);
    dialog.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    auto& text = dialog.AddComponent<platform::ui::Text>();
    auto& typing = dialog.AddComponent<Typing>();
    typing.textComp = &text;
    dialog.SetActive(false);
    Object& weapon = s.CreateObject("WeaponImage", &canvas);
    auto& image = weapon.AddComponent<platform::ui::Image>();
    Object& alarm = s.CreateObject("Alarm");
    auto& siren = alarm.AddComponent<platform::AudioSource>();
    siren.playOnAwake = false;
    siren.clip = Siren();

    Object& game = s.CreateObject("GameController");
    auto& controller = game.AddComponent<GameController>();
    // Both dialog fields are private, so they are filled by their described names, as scene data
    // would do it; renaming either in the description makes FindField miss it here.
    const platform::TypeInfo& t = GameController::StaticType();
    t.FindField("messageDialog")->set(controller, platform::Value(platform::Ref<Object>(&dialog)));
    t.FindField("typingText")->set(controller, platform::Value(platform::Ref<platform::Component>(&typing)));
    controller.mainCamera = &camera;
    controller.controls = &controls;
    // With a single intro, only missionNumber 0 is a valid index while this scene is loaded.
    controller.missionsIntros = {&intro};
    controller.alarmAudioSource = &siren;
    controller.weaponImage = &image;
}

class GameControllerTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        platform::AudioSystem::Get().Open(platform::AudioBackendKind::Null);
        // The volume is shared by the whole process, so a value set by an earlier test would
        // otherwise still apply.
        platform::AudioListener::SetVolume(1.0f);
    }
    // Valid only after LoadMission, because Instance is null without a loaded controller. The
    // dialog accessors below search the active scene on each call, so they follow a reload instead
    // of keeping an old object.
    GameController& controller() { return *GameController::Instance; }
    Object& dialog() { return *platform::Engine::Get().activeScene().FindPath("Canvas/MessageDialog"); }
    std::string shown() { return dialog().GetComponent<platform::ui::Text>()->text; }
    Typing& typing() { return *dialog().GetComponent<Typing>(); }
};

TEST_F(GameControllerTest, CreationRestoresTheStoredVolumeAndStartsTheMission) {
    struct Case {
        bool stored;
        float value;
        float expected;
    };
    // A damaged value neither blasts nor mutes the mission: held to 0..1, and one that is not a
    // number leaves the volume as it was.
    for (const Case c : {Case{false, 0.0f, 0.7f}, Case{true, 0.25f, 0.25f}, Case{true, 0.0f, 0.0f},
                         Case{true, 40.0f, 1.0f}, Case{true, -2.0f, 0.0f}, Case{true, NAN, 0.7f}}) {
        platform::Prefs::Close();
        // Starting from 0.7 separates the outcomes: 40 must end at exactly 1.0, the upper limit,
        // while a missing or NaN value must still read 0.7.
        platform::AudioListener::SetVolume(0.7f);
        if (c.stored) platform::Prefs::SetFloat("Volume", c.value);
        // Cleared before each load, since the flag survives scene changes and would still be true
        // from the previous case.
        MGameManager::Instance().isReady = false;
        LoadMission(BuildController);
        ASSERT_TRUE(GameController::Instance);
        EXPECT_FLOAT_EQ(platform::AudioListener::volume(), c.expected) << "stored " << c.stored << " " << c.value;
        EXPECT_TRUE(MGameManager::Instance().isReady);
        EXPECT_TRUE(platform::Find("Controls")->activeSelf());
        EXPECT_FALSE(platform::Engine::Get().activeScene().FindPath("Intro")->activeSelf());
        EXPECT_TRUE(platform::Find("Main Camera")->GetComponent<platform::Camera>()->enabled());
    }
}

TEST_F(GameControllerTest, InstanceIsNullOnceTheMissionSceneIsGone) {
    LoadMission(BuildController);
    ASSERT_TRUE(GameController::Instance);
    platform::Engine::Get().LoadSceneNow(0);
    EXPECT_FALSE(GameController::Instance);
}

// Of the 1.61 s, 0.4 is the wait before typing and 1.0 the default disableTime, which leaves about
// 0.2 for typing twenty characters. The checks at 1.5 s and 1.7 s bracket that moment.
TEST_F(GameControllerTest, TwentyCharacterMessageClosesAfterOneSixtyOneSeconds) {
    LoadMission(BuildController);
    Step();
    const std::string message = "Picked Up Medic Kit!";
    ASSERT_EQ(message.size(), 20u);
    controller().EnableMessageDialog(message);
    EXPECT_TRUE(dialog().activeSelf());
    EXPECT_EQ(shown(), "");
    Run(0.3);
    EXPECT_EQ(shown(), "") << "typing starts 0.4 s after opening";
    Run(0.4);
    EXPECT_EQ(shown(), message);
    Run(0.8);  // 1.5 s after opening
    EXPECT_TRUE(dialog().activeSelf());
    Run(0.2);  // 1.7 s
    EXPECT_FALSE(dialog().activeSelf());
    // The builder gave the dialog a z scale of 1, so a z of 0 can only have been written while the
    // dialog was opening or closing.
    EXPECT_EQ(dialog().transform().localScale(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(GameControllerTest, SecondMessageReplacesTheFirstAndIsTypedFromTheStart) {
    LoadMission(BuildController);
    Step();
    controller().EnableMessageDialog("Objective Completed! Bomb has been planted");
    Run(0.5);
    EXPECT_FALSE(shown().empty());
    controller().EnableMessageDialog("Game Saved!");
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(typing().message, "Game Saved!");
    // The first message was already being typed, so any leftover step of it would show up in this
    // wait, which ends before the second message's own 0.4 s delay.
    Run(0.3);
    EXPECT_EQ(shown(), "") << "the first message's pending typing was dropped";
    Run(0.3);
    EXPECT_EQ(shown(), "Game Saved!");
}

TEST_F(GameControllerTest, ANewMessageIsNotClosedByThePreviousMessagesTimer) {
    LoadMission(BuildController);
    Step();
    controller().EnableMessageDialog("Picked Up Ammo!");
    Run(1.0);  // typed; its close is due about 0.5 s later
    controller().EnableMessageDialog("Mission is not finished yet. Complete All Others Objectives!", 2.0f);
    // The first message's close falls due about 0.5 s into this wait. The second cannot close
    // before 0.4 + 2.0 = 2.4 s after it opened, so it must be up at 1.5 s and gone by 3.5 s.
    Run(1.5);
    EXPECT_TRUE(dialog().activeSelf());
    Run(2.0);
    EXPECT_FALSE(dialog().activeSelf());
}

TEST_F(GameControllerTest, OneArgumentFormKeepsTheLastDisableTime) {
    LoadMission(BuildController);
    EXPECT_FLOAT_EQ(typing().disableTime, 1.0f);
    controller().EnableMessageDialog("Mission Finished!", 2.0f);
    EXPECT_FLOAT_EQ(typing().disableTime, 2.0f);
    controller().EnableMessageDialog("Picked Up Ammo!");
    EXPECT_FLOAT_EQ(typing().disableTime, 2.0f);
}

TEST_F(GameControllerTest, AllTargetsAreDestroyedBelowOne) {
    LoadMission(BuildController);
    const std::pair<int, bool> cases[] = {{2, false}, {1, false}, {0, true}, {-1, true}};
    for (auto [targets, destroyed] : cases) {
        MGameManager::Instance().numberOfTargets = targets;
        EXPECT_EQ(controller().IsAllTargetDestroyed(), destroyed) << targets;
    }
}

TEST_F(GameControllerTest, TheTargetCountCarriesOverToTheNextPlayOfTheMission) {
    LoadMission(BuildController);
    // From the default of 2 this leaves 0, which is below 1. Loading the scene again makes a new
    // controller, but the count stays in MGameManager.
    MGameManager::Instance().numberOfTargets -= 2;  // two bombs planted in the first play
    platform::Engine::Get().LoadSceneNow(1);
    Step();
    EXPECT_TRUE(controller().IsAllTargetDestroyed()) << "no further bomb is needed";
}

TEST_F(GameControllerTest, TurnOffAlarmStopsOnlyASoundingAlarm) {
    LoadMission(BuildController);
    Step();
    platform::AudioSource& siren = *controller().alarmAudioSource;
    siren.Play();  // playing without the flag: not the alarm's doing
    controller().TurnOffAlarm();
    EXPECT_TRUE(siren.IsPlaying()) << "with the alarm off nothing is stopped";
    EXPECT_FALSE(controller().isAlarmedOn);

    // The siren still plays from the first half, so setting the flag is enough to make it count as
    // the alarm.
    controller().isAlarmedOn = true;
    controller().TurnOffAlarm();
    EXPECT_FALSE(controller().isAlarmedOn);
    EXPECT_FALSE(siren.IsPlaying());
}

TEST_F(GameControllerTest, ChangeWeaponImageShowsTheWeaponsPicture) {
    LoadMission(BuildController);
    controller().ChangeWeaponImage(platform::ui::Sprite::FromTexture("AK47Icon"));
    EXPECT_EQ(controller().weaponImage->sprite.name, "AK47Icon");
}

} // namespace
