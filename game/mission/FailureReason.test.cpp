#include "game/mission/FailureReason.h"

#include "game/mission/MissionTestScene.h"
#include "kit/characters/NpcWeapon.h"

#include <functional>

#include <gtest/gtest.h>

using namespace missiontest;

namespace {

class FailureReasonTest : public ::testing::Test, public MissionFixture {
protected:
    // Level 0 freshly loaded (a panel of the case before froze the game) with the line as the
    // mission scene wires it: on an object active from the start, its text on the failure panel.
    FailureReason& Fresh() {
        platform::Time::SetTimeScale(1.0f);
        Load(0, 0);
        FailureReason& reason = Ui().object().AddComponent<FailureReason>();
        reason.reasonText = AddText(*Ui().FailPannel, "Reason");
        return reason;
    }
    static PlayerAvatar& Player() { return *Ui().Player->GetComponent<PlayerAvatar>(); }
    // A rifleman standing `metres` in front of the player, shooting from his eyes.
    static void ShotBySoldier(float metres) {
        PlayerAvatar& player = Player();
        Object& soldier = platform::Engine::Get().activeScene().CreateObject("EnemySoldier(Clone)");
        soldier.AddComponent<NpcWeapon>();
        const glm::vec3 feet = player.transform().position() + glm::vec3(0.0f, 0.0f, metres);
        soldier.transform().SetPosition(feet);
        player.ApplyHit(player.hitPoints + 1.0f, {0, 0, -1}, feet + glm::vec3(0, 1.6f, 0), &soldier, false);
    }
};

// The failure panel says who killed the player and from how far, a blast, or nothing known; the
// line is written when the failure is decided and stands on the panel when it opens 3 s later.
TEST_F(FailureReasonTest, TheFailurePanelSaysHowThePlayerDied) {
    const struct {
        const char* what;
        std::function<void()> kill;
        const char* line;
    } cases[] = {
        {"a soldier's shot from 18 m", [] { ShotBySoldier(18.2f); }, "Killed by a rifleman at 18 m"},
        {"a soldier's shot at point blank", [] { ShotBySoldier(0.3f); }, "Killed by a rifleman at 1 m"},
        {"a blast",
         [] {
             Player().ApplyHit(1e6f, {0, 1, 0}, {0, 0, 0}, {}, true);
         },
         "Killed by a blast"},
        {"the player's own grenade",
         [] {
             Player().ApplyHit(1e6f, {0, 1, 0}, {0, 0, 0}, &Player().object(), true);
         },
         "Killed by your own grenade"},
        {"damage from nobody known", [] { Player().ApplyDamage(1e6f); }, "Killed in action"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FailureReason& reason = Fresh();
        EXPECT_EQ(reason.reason(), "");
        c.kill();
        ASSERT_EQ(UiManager::State(), MissionState::FailedByDeath);
        Seconds(3.1f);
        ASSERT_TRUE(Ui().FailPannel->activeSelf());
        EXPECT_EQ(TextOf(reason.reasonText), c.line);
        EXPECT_EQ(reason.reason(), c.line);
    }
}

// Time running out says so; bought extra time clears the line, and a death inside it says how;
// a death after the time ran out, or after a win, leaves the first outcome's line standing.
TEST_F(FailureReasonTest, TheLineFollowsTheMissionsOutcome) {
    FailureReason& reason = Fresh();
    Ui().OnTimesUp();
    EXPECT_TRUE(Ui().FailPannel->activeSelf());
    EXPECT_EQ(TextOf(reason.reasonText), "Out of time");
    Ui().ResumeAfterExtraTime();
    EXPECT_EQ(TextOf(reason.reasonText), "");
    ShotBySoldier(25.0f);
    EXPECT_EQ(TextOf(reason.reasonText), "Killed by a rifleman at 25 m");

    FailureReason& late = Fresh();
    Ui().OnTimesUp();
    platform::Time::SetTimeScale(1.0f);
    ShotBySoldier(5.0f);
    EXPECT_EQ(TextOf(late.reasonText), "Out of time");

    FailureReason& won = Fresh();
    Ui().SuccessPannel();
    ShotBySoldier(5.0f);
    EXPECT_EQ(won.reason(), "");
    EXPECT_EQ(TextOf(won.reasonText), "");
}

} // namespace
