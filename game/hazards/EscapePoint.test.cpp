/*
 * Walks the player into an escape volume with targets left and with none, and checks the message,
 * the saved count and which objects are shown. Each test sets the target count and the saved value
 * first, then calls Load, which builds the scene through the `extra` hook, and then moves the
 * player.
 */
#include "game/hazards/EscapePoint.h"

#include "game/hazards/HazardTestScene.h"
#include "game/mission/MGameManager.h"
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

using namespace hazardtest;
using platform::Prefs;

namespace {

constexpr glm::vec3 kAtEscape{0.0f, 0.0f, 5.0f};

class EscapePointTest : public HazardTest {
protected:
    // Null until Load has run the hook below, so tests may read these only after it.
    Object* outro = nullptr;
    Object* npcs = nullptr;
    Object* controls = nullptr;
    void SetUp() override {
        HazardTest::SetUp();
        extra = [this](platform::Scene& s) {
            // Reaches from z = 3.5 to 6.5, so kAtEscape at z = 5 is inside and the starting point
            // at z = -60 is far outside.
            auto& escape = Volume(s, "EscapePoint", {0.0f, 1.0f, 5.0f}, {3.0f, 3.0f, 3.0f}).AddComponent<EscapePoint>();
            outro = &s.CreateObject("Outro");
            outro->SetActive(false);
            npcs = &s.CreateObject("NPCs");
            controls = &s.CreateObject("Controls");
            escape.missionOutro = outro;
            escape.npc = npcs;
            escape.controls = controls;
        };
    }
};

TEST_F(EscapePointTest, WithATargetLeftThePlayerIsSentBack) {
    MGameManager::Instance().numberOfTargets = 1;
    Prefs::SetInt("UnlockLevels", 3);
    Load();
    MoveTo(kAtEscape);
    EXPECT_EQ(Message(), EscapePoint::kNotFinishedMessage);
    EXPECT_FLOAT_EQ(dialog->disableTime, 2.0f);
    EXPECT_EQ(Prefs::GetInt("UnlockLevels"), 3);
    EXPECT_FALSE(outro->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(npcs->activeSelf());
}

TEST_F(EscapePointTest, WithEveryTargetDoneTheMissionFinishes) {
    MGameManager::Instance().numberOfTargets = 0;
    // Starting from 3 tells adding one (4) apart from storing a plain 1.
    Prefs::SetInt("UnlockLevels", 3);
    Load();
    MoveTo(kAtEscape);
    EXPECT_EQ(Message(), EscapePoint::kFinishedMessage);
    EXPECT_FLOAT_EQ(dialog->disableTime, 2.0f);
    EXPECT_EQ(Prefs::GetInt("UnlockLevels"), 4);
    EXPECT_TRUE(outro->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(npcs->activeSelf());
    // Every entry counts again.
    MoveTo(kAway);
    // The player has to leave first, because only a fresh entry calls OnTriggerEnter.
    MoveTo(kAtEscape);
    EXPECT_EQ(Prefs::GetInt("UnlockLevels"), 5);
}

}  // namespace
