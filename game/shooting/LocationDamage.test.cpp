/*
 * Runs hits on hit-box parts inside a loaded mission scene and checks the health, saved keys, HUD
 * banner and log that result. The fixture loads the mission, gives the first enemy an agent, a
 * head part and a body part, and runs a frame before the test body starts. Tests then call
 * ApplyDamage on a part directly, so no weapon or ray is involved, and choose the shooter's
 * distance with At(). Earnings and counters live in Prefs and in UiManager statics rather than in
 * the character, so the tests that compare them set their starting values first.
 */
#include "game/shooting/LocationDamage.h"

#include "game/ai/AI.h"
#include "game/mission/MissionTestScene.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "game/shooting/autoshoot.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/HitBoxRelay.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Describe.h"
#include "platform/scene/TempFolder.h"

#include <gtest/gtest.h>

using platform::Object;
using platform::Prefs;

namespace {

using namespace missiontest;

// One clip shared by the head parts built here. A part counts as a head because its clip is set,
// so the content does not matter: 2205 samples at 22050 a second, 0.1 s of a constant level.
std::shared_ptr<const platform::AudioClip> HeadClip() {
    static auto clip = platform::AudioClip::FromFloat("HeadShotTest", std::vector<float>(2205, 0.1f), 22050);
    return clip;
}

// Gives a character an agent and two hit-box parts: "NeckHead" (with the head-shot sound, factor
// `headFactor`) and "Spine3" (factor 1), both at the character's position.
struct Parts {
    // Plain pointers into the scene; they own nothing and are good only while the character's
    // objects exist.
    HealthComponent* health = nullptr;
    AI* agent = nullptr;
    LocationDamage* head = nullptr;
    LocationDamage* body = nullptr;
};

// The character must already have a HealthComponent. The new components have not run a frame when
// this returns, so callers that need them started run Frames(1) afterwards.
Parts AddParts(Object& character, float headFactor) {
    Parts p;
    p.health = character.GetComponent<HealthComponent>();
    p.agent = &character.AddComponent<AI>();
    // A part finds the health through its agent, not through its parent object, so without this
    // link a hit would reach nobody.
    p.agent->CharacterHealthComponent = p.health;
    auto part = [&](const char* name) -> LocationDamage& {
        Object& o = character.CreateChild(name);
        o.tag = "HitBox";
        o.AddComponent<platform::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        auto& d = o.AddComponent<LocationDamage>();
        d.AIComponent = p.agent;
        return d;
    };
    p.head = &part("NeckHead");
    // This clip is the difference that makes the part a head; the names "NeckHead" and "Spine3" do
    // not decide it in ApplyDamage.
    p.head->headShot = HeadClip();
    p.head->damageMultiplier = headFactor;
    p.body = &part("Spine3");
    return p;
}

// Holds the first enemy and its parts. Some tests call SetUp and TearDown again inside a loop to
// get a fresh mission for each case, which replaces both members.
class LocationDamageTest : public ::testing::Test, public MissionFixture {
protected:
    void SetUp() override {
        platform::Log::StartCapture();
        // Text left from an earlier run would otherwise satisfy a CapturedContains check.
        platform::Log::ClearCapture();
        Prefs::SetInt("Desert", 1);
        // Set before Load, which builds the mission from it. Several enemies are needed because
        // some tests kill one and go on with the next, or use Enemies()[1] and Enemies()[2].
        Shape().enemiesPerObjective = 6;
        Load(0, 0);
        // The mission fixture's HUD has no head-shot banner: give it one, hidden.
        Ui().headshottext = AddPanel(platform::CreateObject("Hud"), "headshottext", false);
        character = Enemies().front();
        parts = AddParts(character->object(), 4.0f);
        Frames(1);
    }
    void TearDown() override { platform::Log::StopCapture(); }
    // A shooter's position `distance` units along +Z from the character, which fits the attack
    // direction {0, 0, -1} used throughout.
    glm::vec3 At(float distance) const { return character->transform().position() + glm::vec3(0, 0, distance); }

    HealthComponent* character = nullptr;
    Parts parts;
};

// With the head's factor of 4, 10 points from the player cost 40 and leave 60, while the same 10
// from an enemy cost 10. The blast case passes isExplosion as false, so it checks the arithmetic
// of 5 times 4 and not the explosion flag.
TEST_F(LocationDamageTest, PlayerDamageTakesThePartFactorOthersDoNot) {
    struct Case {
        const char* what;
        bool head;
        bool isPlayer;
        float damage;
        // Hit points expected to go, after the part's factor.
        float lost;
    };
    const Case cases[] = {
        {"player on the head", true, true, 10.0f, 40.0f},
        {"player on the body", false, true, 10.0f, 10.0f},
        {"enemy on the head", true, false, 10.0f, 10.0f},
        {"player blast on the head", true, true, 5.0f, 20.0f},
    };
    for (const Case& c : cases) {
        // Each case starts from full health, so the losses do not add up to a death.
        character->hitPoints = 100.0f;
        LocationDamage* part = c.head ? parts.head : parts.body;
        part->ApplyDamage(c.damage, {0, 0, -1}, At(5.0f), nullptr, c.isPlayer, false);
        EXPECT_FLOAT_EQ(character->hitPoints, 100.0f - c.lost) << c.what;
    }
}

// Both payments of a head-shot kill stop at the int's limit instead of wrapping into a debt.
TEST_F(LocationDamageTest, AHeadShotKillAtTheCurrencyLimitKeepsTheLimit) {
    // The three starts put the limit at different payments of 150. From 200 below, the kill's pay
    // fits and leaves 50, so the head shot's pay meets the limit; from 100 below the kill's pay
    // already does; at the limit there is no room for either.
    for (int32_t before : {INT32_MAX - 200, INT32_MAX - 100, INT32_MAX}) {
        SCOPED_TRACE(before);
        // A new mission for each start value, because the character killed in the last round stays
        // dead and its head has already scored.
        SetUp();
        Prefs::SetInt(SavedKeys::TotalEarning, before);
        parts.head->ApplyDamage(100.0f, {0, 0, -1}, At(5.0f), nullptr, true, false);
        ASSERT_TRUE(parts.head->headShotScored());
        EXPECT_EQ(Prefs::GetInt(SavedKeys::TotalEarning), INT32_MAX);
        TearDown();
    }
}

// A kill's keys (its kill key, the shot score, the kill counters, the pay, and a head shot's
// count and reward) reach the file in one commit, so a crash never keeps the count without the pay.
TEST_F(LocationDamageTest, AKillIsSavedInOneCommitWithItsHeadShot) {
    // `paid` is 150 for the kill plus 150 when it is a head shot, so the head case goes from 1000
    // to 1300 and the body case to 1150.
    const struct {
        const char* what;
        bool head;
        int paid, headShots;
    } cases[] = {{"head shot", true, 300, 1}, {"body shot", false, 150, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        platform::testing::TempFolder folder("kill-commit");
        // Opens a store backed by a real folder, so that commits can be read back from disk.
        // Desert is set again below because SetUp wrote it before this store was opened.
        ASSERT_TRUE(Prefs::Open(folder.path().string()));
        Prefs::SetInt(SavedKeys::Desert, 1);
        Prefs::SetInt(SavedKeys::TotalEarning, 1000);
        Prefs::SetInt(SavedKeys::GlobalKill, 3);
        Prefs::SetInt(SavedKeys::GlobalHeadShotGet, 2);
        // Taken while the character is alive, since the name is needed after the kill to look up
        // its marker.
        const std::string killKey = SavedProgress::KillKey(character->object().name);
        ASSERT_FALSE(killKey.empty());
        // Read after the starting values are written, so the difference counts the kill's commits
        // and not the test's own.
        const std::size_t before = Prefs::Store().CommitCount();
        (c.head ? parts.head : parts.body)->ApplyDamage(100.0f, {0, 0, -1}, At(5.0f), nullptr, true, false);
        ASSERT_TRUE(character->IsDead());
        EXPECT_EQ(Prefs::Store().CommitCount(), before + 1);
        // Closing and opening the folder again makes the checks below read what was saved rather
        // than values still in memory.
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(folder.path().string()));
        EXPECT_EQ(Prefs::GetInt(SavedKeys::TotalEarning), 1000 + c.paid);
        EXPECT_EQ(Prefs::GetInt(SavedKeys::GlobalKill), 4);
        EXPECT_EQ(Prefs::GetInt(SavedKeys::GlobalHeadShotGet), 2 + c.headShots);
        // The sum is checked because the aim's head mark, not the part that was hit, decides which
        // of the two keys gets the 100.
        EXPECT_EQ(Prefs::GetInt(SavedKeys::Head) + Prefs::GetInt(SavedKeys::Body), 100); // the shot's score
        EXPECT_TRUE(SavedProgress::HasMarker(killKey));
        EXPECT_TRUE(Prefs::HasKey(SavedKeys::currentlevelobjkill));
        Prefs::Close(); // before its folder goes
        TearDown();
    }
}

// The shooter stands at 14.9, just inside the range of 15, and 100 times 4 is far more than the
// character's 100 hit points. The later hit from 2 units meets a dead character and a head that
// has already scored.
TEST_F(LocationDamageTest, CloseLethalPlayerHeadShotPaysOnceWithBannerAndCounters) {
    Prefs::SetInt(SavedKeys::TotalEarning, 1000);
    Prefs::SetInt(SavedKeys::GlobalHeadShotGet, 7);
    UiManager::HeadShotLevel = 0;
    parts.head->ApplyDamage(100.0f, {0, 0, -1}, At(14.9f), nullptr, true, false);
    EXPECT_TRUE(character->IsDead());
    // 150 for the kill (the health's kill accounting) and 150 for the head shot.
    EXPECT_EQ(Prefs::GetInt(SavedKeys::TotalEarning), 1300);
    EXPECT_EQ(Prefs::GetInt(SavedKeys::GlobalHeadShotGet), 8);
    EXPECT_EQ(UiManager::HeadShotLevel, 1);
    EXPECT_EQ(parts.head->GlobalHeadShotCount, 1);
    EXPECT_TRUE(parts.head->headShotScored());
    EXPECT_TRUE(Ui().headshottext->activeSelf());
    EXPECT_TRUE(platform::Log::CapturedContains("HeadShot"));
    // A second lethal hit on the same head scores nothing more.
    parts.head->ApplyDamage(100.0f, {0, 0, -1}, At(2.0f), nullptr, true, false);
    EXPECT_EQ(Prefs::GetInt(SavedKeys::TotalEarning), 1300);
    EXPECT_EQ(UiManager::HeadShotLevel, 1);
    // 2.9 s is just short of the banner's 3 s, and the further 0.2 s takes the total to 3.1 s,
    // just past it.
    Seconds(2.9f);
    EXPECT_TRUE(Ui().headshottext->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(Ui().headshottext->activeSelf());
    EXPECT_TRUE(platform::Log::CapturedContains("5min"));
}

// Each case breaks one condition and keeps the others, so a counted head shot points at the check
// that failed. The range is exclusive: exactly 15 units is already too far. The non-lethal hit
// takes 10 times 4, leaving 60 of 100.
TEST_F(LocationDamageTest, NoHeadShotUnlessEveryConditionHolds) {
    struct Case {
        const char* what;
        bool head;
        bool isPlayer;
        bool isExplosion;
        float distance;
        float damage;
    };
    const Case cases[] = {
        {"from 15 units", true, true, false, 15.0f, 100.0f},
        {"a blast", true, true, true, 1.0f, 100.0f},
        {"not lethal", true, true, false, 1.0f, 10.0f},
        {"by an enemy", true, false, false, 1.0f, 500.0f},
        {"a part without the sound", false, true, false, 1.0f, 100.0f},
    };
    for (const Case& c : cases) {
        // This restores the points of a character that survived the last case. It does not revive
        // a dead one, because IsDead() reads a separate flag; that is why a killed character is
        // replaced below.
        character->hitPoints = 100.0f;
        Prefs::SetInt(SavedKeys::GlobalHeadShotGet, 0);
        LocationDamage* part = c.head ? parts.head : parts.body;
        part->damageMultiplier = 4.0f;
        // Each case on a living character: revive it between cases.
        if (character->IsDead()) {
            // The mission fixture's HUD has no head-shot banner: give it one, hidden.
        Ui().headshottext = AddPanel(platform::CreateObject("Hud"), "headshottext", false);
        // Relies on the killed character no longer being first in Enemies(), so that front() is a
        // living one without parts.
        character = Enemies().front();
            parts = AddParts(character->object(), 4.0f);
            Frames(1);
            part = c.head ? parts.head : parts.body;
            part->damageMultiplier = 4.0f;
        }
        part->ApplyDamage(c.damage, {0, 0, -1}, At(c.distance), nullptr, c.isPlayer, c.isExplosion);
        EXPECT_EQ(Prefs::GetInt(SavedKeys::GlobalHeadShotGet), 0) << c.what;
        // Checked on the part as well as through the saved counter, so a head that scored without
        // saving would also fail.
        EXPECT_FALSE(part->headShotScored()) << c.what;
    }
}

// The body shot takes all 100 points and pays 150, hence 1150. No frames run between the two hits,
// so the body is still there when the head is hit, and everything but the character being alive
// favours a head shot.
TEST_F(LocationDamageTest, AHeadHitOnABodyAlreadyDeadIsNoHeadShot) {
    // Killed by a body shot; the rounds that follow on the body's head (auto-shoot keeps firing
    // while the body lies there) pay nothing and count nothing.
    Prefs::SetInt(SavedKeys::TotalEarning, 1000);
    Prefs::SetInt(SavedKeys::GlobalHeadShotGet, 0);
    UiManager::HeadShotLevel = 0;
    parts.body->ApplyDamage(100.0f, {0, 0, -1}, At(2.0f), nullptr, true, false);
    ASSERT_TRUE(character->IsDead());
    EXPECT_EQ(Prefs::GetInt(SavedKeys::TotalEarning), 1150);
    parts.head->ApplyDamage(100.0f, {0, 0, -1}, At(2.0f), nullptr, true, false);
    EXPECT_EQ(Prefs::GetInt(SavedKeys::TotalEarning), 1150);
    EXPECT_EQ(Prefs::GetInt(SavedKeys::GlobalHeadShotGet), 0);
    EXPECT_EQ(UiManager::HeadShotLevel, 0);
    EXPECT_FALSE(parts.head->headShotScored());
    EXPECT_FALSE(Ui().headshottext->activeSelf());
}

// The mission's Head and Body scores follow the aim's mark and not the part hit. A body hit with
// the mark true scores 100 under Head, then a head hit with the mark false scores 100 under Body.
// Both shots come from 30 units, beyond the range of LocationDamage's own head shot.
TEST_F(LocationDamageTest, KillAfterTheAimLastCrossedAHeadScoresAHeadShot) {
    autoshoot& aim = platform::CreateObject("Aim").AddComponent<autoshoot>();
    // Lets the aim's OnStart run first: it sets `Once` to false and switches the aid on, which
    // would undo the two values set next.
    Frames(1);
    // With the aid off no ray is cast, so the mark keeps the value the test gives it.
    aim.autoshot = false;
    aim.Once = true;
    parts.body->ApplyDamage(1000.0f, {0, 0, -1}, At(30.0f), nullptr, true, false);
    EXPECT_EQ(Prefs::GetInt(SavedKeys::Head), 100);
    EXPECT_EQ(Prefs::GetInt(SavedKeys::Body), 0);
    HealthComponent* next = Enemies().front();
    Parts other = AddParts(next->object(), 4.0f);
    Frames(1);
    aim.Once = false;
    other.head->ApplyDamage(1000.0f, {0, 0, -1}, At(30.0f), nullptr, true, false);
    EXPECT_EQ(Prefs::GetInt(SavedKeys::Body), 100);
}

// Calls through the base class, as a weapon would. The player's 10 points on the head take 40 and
// leave 60, which shows that the factor and the fromPlayer flag survive the conversion.
TEST_F(LocationDamageTest, AShotReachesThePartThroughTheShotInterface) {
    ShotInfo shot;
    shot.damage = 10.0f;
    shot.origin = At(3.0f);
    shot.direction = {0, 0, -1};
    shot.fromPlayer = true;
    static_cast<ShotReceiver&>(*parts.head).ReceiveShot(shot);
    EXPECT_FLOAT_EQ(character->hitPoints, 60.0f);
}

// Breaks the chain at each of its two links: the head loses its agent, then the agent loses its
// health. The head goes first, so its hit fails for the missing agent alone. The character keeps
// all 100 points.
TEST_F(LocationDamageTest, APartWithoutItsAgentLogsAndIgnoresTheHit) {
    parts.head->AIComponent.reset();
    parts.head->ApplyDamage(50.0f, {0, 0, -1}, At(1.0f), nullptr, true, false);
    parts.agent->CharacterHealthComponent.reset();
    parts.body->ApplyDamage(50.0f, {0, 0, -1}, At(1.0f), nullptr, true, false);
    EXPECT_FLOAT_EQ(character->hitPoints, 100.0f);
    EXPECT_TRUE(platform::Log::CapturedContains(LocationDamage::kMissingAgentMessage));
}

// Enabling clears the once-only state but not the part's running count, which stays at 1.
TEST_F(LocationDamageTest, EnablingAgainAllowsAnotherHeadShotAndResetsTheState) {
    parts.head->ApplyDamage(1000.0f, {0, 0, -1}, At(1.0f), nullptr, true, false);
    ASSERT_TRUE(parts.head->headShotScored());
    parts.head->SetEnabled(false);
    parts.head->SetEnabled(true);
    EXPECT_FALSE(parts.head->headShotScored());
    EXPECT_EQ(parts.head->GlobalHeadShotCount, 1);
}

TEST_F(LocationDamageTest, LivingPartsStopTouchingThePartsOfTheDead) {
    // A falling dead part lands on a living character's part.
    HealthComponent* living = Enemies()[1];
    // A second enemy is used, since the fixture has already given the first one its parts.
    Parts alive = AddParts(living->object(), 1.0f);
    Object& corpse = platform::CreateObject("Corpse");
    // The centres are 1 unit apart and the boxes 0.3 high, so the limb falls through a gap of 0.7
    // before it touches; the second that follows leaves time for that.
    corpse.transform().SetPosition(alive.body->transform().position() + glm::vec3(0, 1.0f, 0));
    corpse.AddComponent<HealthComponent>();
    auto& corpseAgent = corpse.AddComponent<AI>();
    Object& limb = corpse.CreateChild("LArmCollarbone");
    limb.AddComponent<platform::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
    // Makes the limb fall; without a body it would hang above the living part and no collision
    // would occur.
    limb.AddComponent<platform::Rigidbody>();
    limb.AddComponent<LocationDamage>().AIComponent = &corpseAgent;
    // The corpse's hit points are still full; the switched-off agent is the sign of death this
    // test gives it.
    corpseAgent.SetEnabled(false);
    Seconds(1.0f);
    auto* mine = alive.body->GetComponent<platform::Collider>();
    auto* theirs = limb.GetComponent<platform::Collider>();
    EXPECT_TRUE(platform::Physics::GetIgnoreCollision(*mine, *theirs));
    EXPECT_TRUE(platform::Log::CapturedContains("ShotLArmCollarbone"));
}

// Each relay carries its own factor, so the values 4 and 1 show that the replacement copies it per
// part. The agent is added first because the new parts must point to it.
TEST_F(LocationDamageTest, TheKitsRelaysOnACharacterBecomeBodyParts) {
    HealthComponent* soldier = Enemies()[2];
    soldier->object().AddComponent<AI>();
    for (const auto& [name, factor] : {std::pair{"NeckHead", 4.0f}, std::pair{"Spine3", 1.0f}}) {
        Object& part = soldier->object().CreateChild(name);
        part.tag = "HitBox";
        part.AddComponent<platform::BoxCollider>();
        part.AddComponent<HitBoxRelay>().damageMultiplier = factor;
    }
    EXPECT_EQ(LocationDamage::ReplaceRelays(soldier->object()), 2);
    // A frame passes before the relays are looked up, so removals that wait for the end of a frame
    // are done.
    Frames(1);
    EXPECT_TRUE(soldier->object().GetComponentsInChildren<HitBoxRelay>(true).empty());
    auto* head = soldier->object().FindChild("NeckHead")->GetComponent<LocationDamage>();
    auto* body = soldier->object().FindChild("Spine3")->GetComponent<LocationDamage>();
    ASSERT_TRUE(head && body);
    EXPECT_FLOAT_EQ(head->damageMultiplier, 4.0f);
    EXPECT_EQ(head->AIComponent.get(), soldier->object().GetComponent<AI>());
    EXPECT_TRUE(head->headShot);
    EXPECT_FALSE(body->headShot);
    // At() measures from the fixture's character and not from this soldier, which does no harm
    // here: the distance matters for head shots, and this part has no sound. Factor 1 takes 10 and
    // leaves 90.
    body->ApplyDamage(10.0f, {0, 0, -1}, At(1.0f), nullptr, true, false);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 90.0f);
}

}  // namespace
