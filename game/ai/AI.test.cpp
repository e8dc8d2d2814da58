/*
 * Runs soldiers in a small built scene and checks what their senses, routes, orders and wounds do
 * to their state and routines. Some tests take a soldier whose routines are stopped, set its flags
 * by hand and call a single method, so the result depends on that call alone. Others let the
 * routines run for a number of frames and then look at where the soldier stands, what it fired or
 * which routine is active. The tests share the engine, the clock, the random generator and the
 * game manager singleton, so a fixture puts these into a known state before each one. Soldiers
 * made inside a loop over cases are destroyed before the next case starts.
 */
#include "game/ai/AI.h"

#include "game/ai/AiTestWorld.h"
#include "game/ai/SquadMemberSetter.h"
#include "game/mission/MGameManager.h"
#include "kit/ShotReceiver.h"
#include "kit/characters/FormationFollower.h"
#include "kit/characters/SquadCaptain.h"
#include "kit/characters/WaypointRoute.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Random.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace aitest;

namespace {

// The game manager is a singleton that outlives a test, so its ready flag is cleared on the way in
// and again on the way out. The build list must be set before scene 0 can be loaded from it.
struct AITest : ::testing::Test {
    // As a member it is constructed before the constructor body runs and destroyed after the
    // destructor body, so the set-up below already works on a reset engine.
    platform::testing::EngineFixtureReset reset;
    AITest() {
        Time::SetTimeScale(1.0f);
        // A fixed seed makes random draws repeat from run to run.
        Random::Seed(7);
        MGameManager::Instance().isReady = false;
        Engine::Get().SetBuildList({{"World", BuildWorld}});
        Engine::Get().LoadSceneNow(0);
        Frames(1);
    }
    ~AITest() override { MGameManager::Instance().isReady = false; }

    // A soldier whose routines are stopped once it has spawned, so a test can drive its senses
    // one call at a time; spawn grace is over.
    AI& Still(glm::vec3 feet, float yaw = 0.0f) {
        AI& ai = AddSoldier("Guard", feet, yaw, [](AI& a) { a.standWatch = true; });
        // The spawn routine needs some time to finish. If the routines were stopped before that,
        // the spawn time would still be 0 and the check below would fail.
        Seconds(0.3f);
        EXPECT_GT(ai.SpawnTime(), 0.0f) << "the soldier found the navmesh";
        ai.StopAllRoutines();
        // Sight is held back for the first second after spawning. A spawn time of -10 lies more
        // than a second before the current time, even when the clock has just started.
        SetField(ai, "spawnTime", -10.0f);
        return ai;
    }
    // Fills in by hand what a soldier's own search would set. The eye height of 0.45 is the same
    // value a hit by the player writes.
    static void TargetPlayer(AI& ai) {
        ai.target = &Player();
        ai.targetEyeHeight = 0.45f;
    }
};

// What a watching enemy makes of the player standing at various places (the soldier stands at
// the origin of x, z = 0, facing +z; the wall covers z = 10 for |x| < 3).
TEST_F(AITest, SightTable) {
    struct Case {
        const char* what;
        glm::vec3 player;
        bool hunt;
        // A negative value means the alert is already over.
        float timeoutAhead;     // seconds the alert still runs
        float hurtAgo;          // seconds since the last damage
        bool visible, behind;
    };
    const Case cases[] = {
        {"in front, open ground", {4, 0, 6}, false, -1, 100, true, false},
        {"in front, out of range", {0, 0, 29.9f}, false, -1, 100, false, false},
        {"behind", {0, 0, -8}, false, -1, 100, false, true},
        {"behind, the soldier hunts", {0, 0, -8}, true, -1, 100, true, false},
        {"behind, alerted", {0, 0, -8}, false, 3, 100, true, false},
        {"behind, hurt 2 s ago", {0, 0, -8}, false, -1, 2, true, false},
        {"beside (90 degrees) is in view", {8, 0, 0}, false, -1, 100, true, false},
        {"behind the wall", {0, 0, 14}, false, -1, 100, false, false},
    };
    // Each row gets a new soldier, so no flag set for one row can reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AI& ai = Still({0, 0, 0});
        Player().transform().SetPosition(c.player);
        ai.huntPlayer = c.hunt;
        ai.timeout = Time::time() + c.timeoutAhead;
        ai.attackedTime = Time::time() - c.hurtAgo;
        // The row is found by its text. Building a std::string compares the characters, where two
        // plain pointers would compare addresses.
        if (c.what == std::string("in front, out of range")) ai.attackRangeAmt = 28.0f;
        TargetPlayer(ai);
        ai.CanSeeTarget();
        EXPECT_EQ(ai.targetVisible, c.visible);
        EXPECT_EQ(ai.playerIsBehind, c.behind);
        Destroy(ai.object());
        Frames(1);
    }
}

// During the grace second CanSeeTarget leaves targetVisible as it was, rather than forcing it to
// false. Both directions are tried: false survives a player in the open, and true survives a
// player behind the wall.
TEST_F(AITest, SpawnGraceKeepsTheLastVerdict) {
    AI& ai = Still({0, 0, 0});
    Player().transform().SetPosition({0, 0, 6});
    TargetPlayer(ai);
    SetField(ai, "spawnTime", Time::time() - 0.5f);
    ai.targetVisible = false;
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible) << "within the first second nothing is seen";
    ai.targetVisible = true;
    Player().transform().SetPosition({0, 0, 14});  // behind the wall
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.targetVisible) << "and nothing is unseen either";
    // Just past the limit of one second, the same call with the player in the same place now gives
    // a real answer.
    SetField(ai, "spawnTime", Time::time() - 1.01f);
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
}

// Distance hiding switches the soldier's first child, not the soldier itself. With an activation
// distance of 5, a player at 20 hides the model and one at 3 brings it back, but for an ally this
// applies once playerAttacked is set.
TEST_F(AITest, AllyIgnoresThePlayerUntilHurtByThem) {
    AI& ai = Still({0, 0, 0});
    ai.factionNum = 1;
    MGameManager::Instance().isReady = true;
    ai.activationDistance = 5.0f;
    Player().transform().SetPosition({0, 0, 20});
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.object().GetChild(0)->activeSelf()) << "an ally is never hidden by distance";
    ai.playerAttacked = true;
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.object().GetChild(0)->activeSelf()) << "the model goes beyond activationDistance";
    Player().transform().SetPosition({0, 0, 3});
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.object().GetChild(0)->activeSelf());
}

// A target can be lost while its object still exists: here the other soldier's AI is merely
// disabled. The references and both sense flags must go together, or the soldier would keep
// reacting to something it no longer has.
TEST_F(AITest, LostTargetIsDropped) {
    AI& ai = Still({0, 0, 0});
    AI& other = Still({5, 0, 5});
    ai.target = &other.object();
    ai.TargetAIComponent = &other;
    ai.heardTarget = true;
    ai.targetVisible = true;
    other.SetEnabled(false);
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.target);
    EXPECT_FALSE(ai.TargetAIComponent);
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_FALSE(ai.heardTarget);
}

TEST_F(AITest, BlockedAgentTargetThatFiredIsHeard) {
    AI& ai = Still({0, 0, 0});
    AI& other = Still({0, 0, 14});  // behind the wall
    ai.target = &other.object();
    ai.TargetAIComponent = &other;
    ai.targetEyeHeight = other.eyeHeight;
    // A shot sets attackTime to two seconds after the moment of firing, so a value still ahead of
    // the clock marks a recent shot. 1.5 s ahead stands for a shot half a second ago, which is
    // heard through the wall and keeps the alert running for 6 s.
    other.attackTime = Time::time() + 1.5f;
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_TRUE(ai.heardTarget);
    EXPECT_NEAR(ai.timeout, Time::time() + 6.0f, 1e-3f);
    ai.heardTarget = false;
    // 0.1 s in the past stands for a last shot 2.1 s ago, which is too old to be heard.
    other.attackTime = Time::time() - 0.1f;
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.heardTarget) << "a quiet target behind cover stays unheard";
}

// The walk turns round at both ends without repeating the end point. With three waypoints,
// starting from index 0, it gives 1, 2, 1, 0, 1 and so on. Index 1 leads to 2 on the way out and
// to 0 on the way back, so the soldier has to remember its direction between calls, and each case
// needs a new soldier.
TEST_F(AITest, WaypointsAreWalkedForthAndBack) {
    struct Case { int n; std::vector<int> order; };
    const Case cases[] = {{3, {1, 2, 1, 0, 1, 2, 1}}, {2, {1, 0, 1, 0}}, {4, {1, 2, 3, 2, 1, 0, 1}}};
    for (const Case& c : cases) {
        AI& ai = Still({0, 0, 0});
        Object& holder = Engine::Get().activeScene().CreateObject("Route");
        auto& route = holder.AddComponent<WaypointRoute>();
        for (int i = 0; i < c.n; ++i)
            route.waypoints.emplace_back(&holder.CreateChild(std::string("W").append(std::to_string(i))));
        ai.waypointRoute = &route;
        int i = 0;
        std::vector<int> seen;
        for (std::size_t k = 0; k < c.order.size(); ++k) {
            // The pick is turned back into an index and fed into the next call, the way a patrol
            // would step along the route.
            i = route.IndexOf(ai.PickNextWaypoint(route.At(i), i));
            seen.push_back(i);
        }
        EXPECT_EQ(seen, c.order) << c.n << " waypoints";
        Destroy(ai.object());
        Destroy(holder);
        Frames(1);
    }
}

// The route is 10 + 6 + 6 = 22 units long, about 7.3 s at a walk speed of 3, so the 20 s of frames
// leave ample time to arrive and settle. The player stands far off so that the patrol is not
// broken by a fight.
TEST_F(AITest, PatrolWalksTheRouteThenPatrolOnceStandsWatchAtTheEnd) {
    Object& holder = Engine::Get().activeScene().CreateObject("Route");
    auto& route = holder.AddComponent<WaypointRoute>();
    const glm::vec3 at[] = {{-10, 0, -10}, {-10, 0, -4}, {-4, 0, -4}};
    for (int i = 0; i < 3; ++i) {
        Object& w = holder.CreateChild("WP" + std::to_string(i + 1));
        // Waypoints sit one unit above the ground, and the home position checked at the end
        // includes that height.
        w.transform().SetPosition(at[i] + glm::vec3(0, 1, 0));
        route.waypoints.emplace_back(&w);
    }
    Player().transform().SetPosition({25, 0, 25});
    AI& ai = AddSoldier("Walker", {-10, 0, -20}, 0, [&](AI& a) {
        a.waypointRoute = &route;
        a.walkSpeed = 3.0f;
        a.patrolOnce = true;
        a.footSteps = {nullptr};
    });
    std::vector<std::string> visited;
    for (int f = 0; f < 30 * 20; ++f) {
        Frames(1);
        // A name is noted when it differs from the last one noted. If the soldier turned back
        // after WP3, WP2 would show up as a fourth entry and the comparison would fail. The empty
        // check has to come before back().
        if (Object* w = ai.CurrentWaypoint(); w && (visited.empty() || visited.back() != w->name)) visited.push_back(w->name);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"WP1", "WP2", "WP3"}));
    EXPECT_TRUE(ai.IsRoutineRunning("StandWatch"));
    EXPECT_FALSE(ai.IsRoutineRunning("Patrol"));
    EXPECT_LT(glm::distance(ai.HomePosition(), at[2] + glm::vec3(0, 1, 0)), 0.01f) << "home is the last waypoint";
}

// Lets a soldier with live routines find the player about 7.3 units away, on the near side of the
// wall, and fire for 12 s. What is proven is the pace of the shots and that the player loses hit
// points.
TEST_F(AITest, WatcherSeesShootsAndKillsAStandingPlayer) {
    Player().transform().SetPosition({2, 0, 7});
    AI& ai = AddSoldier("Shooter", {0, 0, 0}, 0);
    // Certain hits at both ranges take luck out of the damage check.
    ai.GetComponent<NpcWeapon>()->closeHitChance = 1.0f;
    ai.GetComponent<NpcWeapon>()->farHitChance = 1.0f;
    std::vector<float> shots;
    int fired = 0;
    for (int f = 0; f < 30 * 12; ++f) {
        Frames(1);
        // Shots are found by polling the counter after each frame, so the noted time can be up to
        // a frame late. The tolerance of 0.05 s is wider than one frame of 1/30 s.
        if (ai.GetComponent<NpcWeapon>()->shotsFired != fired) {
            fired = ai.GetComponent<NpcWeapon>()->shotsFired;
            shots.push_back(Time::time());
            EXPECT_NEAR(ai.attackTime, Time::time() + 2.0f, 0.05f);
        }
    }
    // At least three shots are needed so that the loop below has two gaps to measure.
    ASSERT_GE(shots.size(), 3u);
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GE(shots[i] - shots[i - 1], 2 * ai.delayShootTime + ai.shotDuration - 1e-3f);
    EXPECT_LT(PlayerAvatar::instance->hitPoints, 100.0f);
    EXPECT_TRUE(ai.heardPlayer || ai.targetVisible);
}

// The player is straight ahead, so neither facing nor a blind side hides it, just the wall at z =
// 10. Eight seconds give the watch routine many chances to go wrong.
TEST_F(AITest, PlayerBehindCoverIsNotFound) {
    Player().transform().SetPosition({0, 0, 14});
    AI& ai = AddSoldier("Guard", {0, 0, 0}, 0);
    Seconds(8.0f);
    EXPECT_EQ(ai.GetComponent<NpcWeapon>()->shotsFired, 0);
    EXPECT_FALSE(ai.targetVisible);
    EXPECT_FLOAT_EQ(PlayerAvatar::instance->hitPoints, 100.0f);
}

// Hunting overrides what the set-up asked for: faction 1 becomes 2 and a range of 30 becomes 2048.
// The player is about 28.3 units away and behind the soldier, yet it is targeted within half a
// second.
TEST_F(AITest, HunterIsAnEnemyWithAHugeRange) {
    Player().transform().SetPosition({20, 0, -20});
    AI& ai = AddSoldier("Hunter", {0, 0, 0}, 0, [](AI& a) {
        a.huntPlayer = true;
        a.factionNum = 1;
        a.attackRange = 30.0f;
    });
    Seconds(0.5f);
    EXPECT_EQ(ai.factionNum, 2);
    EXPECT_FLOAT_EQ(ai.attackRange, 2048.0f);
    EXPECT_EQ(ai.target.get(), &Player());
    EXPECT_TRUE(ai.IsRoutineRunning("AttackTarget"));
    EXPECT_FALSE(ai.IsRoutineRunning("StandWatch"));
}

// The soldier is placed off the navmesh. Its spawn time then stays 0 and neither the watch nor the
// footstep routine starts, which is why a spawn time above 0 serves as proof of a proper spawn
// elsewhere in these tests.
TEST_F(AITest, NoNavmeshLeavesTheCharacterInert) {
    AI& ai = AddSoldier("Lost", {200, 0, 200}, 0);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ai.SpawnTime(), 0.0f);
    EXPECT_FALSE(ai.IsRoutineRunning("StandWatch"));
    EXPECT_FALSE(ai.IsRoutineRunning("PlayFootSteps"));
}

TEST_F(AITest, SpawnChanceAndSpawnedFlag) {
    AI& stays = AddSoldier("Stays", {0, 0, 0}, 0, [](AI& a) { a.randomSpawnChance = 1.0f; });
    Object* gone = &AddSoldier("Gone", {3, 0, 0}, 0, [](AI& a) { a.randomSpawnChance = 0.0f; }).object();
    // The raw pointer dangles once the character is removed. The Ref turns false instead, so it is
    // what the check can use after the frames have run.
    Ref<Object> goneRef(gone);
    AI& waits = AddSoldier("Waits", {6, 0, 0}, 0, [](AI& a) { a.spawned = true; });
    Frames(3);
    // After three frames the soldier may still be spawning or may already stand watch, and either
    // one shows that it stayed.
    EXPECT_TRUE(stays.IsRoutineRunning("SpawnNPC") || stays.IsRoutineRunning("StandWatch"));
    EXPECT_FALSE(goneRef) << "a zero chance removes the character";
    EXPECT_FALSE(waits.IsRoutineRunning("SpawnNPC")) << "a spawner's character waits for its spawner";
}

// Disabling stops the routines, and enabling begins again with the spawn routine instead of
// resuming the watch. Each enabling adds two audio sources to those already there, so the count
// grows with every cycle.
TEST_F(AITest, ReEnablingRestartsFromSpawnAndAddsTwoVoices) {
    AI& ai = AddSoldier("Guard", {0, 0, 0}, 0);
    Seconds(0.5f);
    const auto before = ai.object().GetComponents<AudioSource>().size();
    ai.SetEnabled(false);
    EXPECT_FALSE(ai.IsRoutineRunning("StandWatch"));
    ai.SetEnabled(true);
    EXPECT_TRUE(ai.IsRoutineRunning("SpawnNPC"));
    EXPECT_EQ(ai.object().GetComponents<AudioSource>().size(), before + 2);
}

TEST_F(AITest, InitializeAnimWaitsOneFrameOnlyTheFirstTime) {
    AI& ai = Still({0, 0, 0});
    const bool want[] = {true, false, false, false};
    for (bool w : want) {
        ai.InitializeAnim();
        EXPECT_EQ(GetField(ai, "animInit").AsBool(), w);
    }
}

// Changing faction drops the target without comparing old and new faction. Code that wants a
// certain target must set it after the change, not before.
TEST_F(AITest, ChangeFactionClearsTheTargetEvenForTheSameFaction) {
    AI& ai = Still({0, 0, 0});
    TargetPlayer(ai);
    ai.ChangeFaction(2);
    EXPECT_FALSE(ai.target);
    EXPECT_EQ(ai.factionNum, 2);
}

// Uses of an ally: the 0.5 s rule, the toggle and the joke counter.
TEST_F(AITest, CommandsToggleFollowingAndCountJokes) {
    AI& ai = Still({0, 0, 0});
    ai.factionNum = 1;
    ai.followOnUse = true;
    ai.jokeFx = SoundSynth::Make(SynthSound::DialogPop);
    ai.orderedMove = true;
    Seconds(1.0f);  // the first half second of a life takes no command either
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer);
    EXPECT_FALSE(ai.orderedMove);
    // The second use comes 0.3 s after the first, inside the half second, so following stays on
    // while the joke count goes from 1 to 2.
    Seconds(0.3f);
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer) << "a use within 0.5 s does not toggle";
    EXPECT_EQ(ai.JokeCount(), 2) << "but it counts toward the joke";
    Seconds(0.6f);
    // A place the soldier did not spawn at shows that home is taken from where it stands at the
    // moment of the order.
    ai.transform().SetPosition({1, 1, 1});
    // This use comes 0.6 s after the last one, so it toggles again. The count drops to 0, not to
    // 1.
    ai.CommandNPC();
    EXPECT_FALSE(ai.followPlayer);
    EXPECT_EQ(ai.HomePosition(), glm::vec3(1, 1, 1)) << "told to stay, home is where it stands";
    EXPECT_EQ(ai.JokeCount(), 0) << "a slow use starts the count again";

    ai.factionNum = 2;
    ai.CommandNPC();
    EXPECT_FALSE(ai.followPlayer) << "enemies take no orders";
}

// Uses 1 to 33 each raise the count by one. The 34th sets it back to 0 and stores the current time
// in jokePlaying. The steps must stay under half a second, or the count would start again.
TEST_F(AITest, TheThirtyFourthQuickUsePlaysTheJoke) {
    AI& ai = Still({0, 0, 0});
    ai.factionNum = 1;
    ai.followOnUse = true;
    ai.jokeFx = SoundSynth::Make(SynthSound::DialogPop);
    for (int i = 1; i <= 33; ++i) {
        ai.CommandNPC();
        EXPECT_EQ(ai.JokeCount(), i);
        Frames(3);  // 0.1 s apart
    }
    ai.CommandNPC();
    EXPECT_EQ(ai.JokeCount(), 0);
    // The fallback of -1 makes the check fail if the field holds no number.
    EXPECT_NEAR(GetField(ai, "jokePlaying").AsFloat().value_or(-1), Time::time(), 1e-3f);
}

TEST_F(AITest, OrderedMoveRunsThereAndWatches) {
    AI& ai = AddSoldier("Ally", {0, 0, 0}, 0, [](AI& a) { a.factionNum = 1; });
    Seconds(0.5f);
    ai.GoToPosition({12, 1, -6}, true);
    // Both flags are read before another frame runs, so GoToPosition itself must set them, not a
    // routine that starts later.
    EXPECT_TRUE(ai.orderedMove);
    EXPECT_TRUE(ai.cancelRotate);
    Seconds(6.0f);
    // The goal is about 13.4 units away. Arrival means coming within pickNextDestDist, and the
    // extra 0.5 leaves room for how the agent comes to rest.
    EXPECT_LT(glm::distance(ai.transform().position(), glm::vec3(12, 1, -6)), ai.pickNextDestDist + 0.5f);
    EXPECT_TRUE(ai.IsRoutineRunning("StandWatch"));
}

TEST_F(AITest, FollowerKeepsUpWithThePlayer) {
    AI& ai = AddSoldier("Ally", {0, 0, 0}, 0, [](AI& a) {
        a.factionNum = 1;
        a.followPlayer = true;
    });
    Player().transform().SetPosition({-15, 0, -15});
    Seconds(8.0f);
    // The player was placed at y = 0, so the distance is taken to its body centre, which is nearer
    // to the height of the soldier's own position.
    const glm::vec3 p = PlayerSenses::BodyCentre(Player());
    EXPECT_LT(glm::distance(ai.transform().position(), p), 2.0f * ai.pickNextDestDist);
}

}  // namespace

namespace {

// What a hit writes on the agent of the character it lands on.
TEST_F(AITest, HitsWriteTheRetaliationFields) {
    enum By { ByPlayer, ByEnemy, ByFriend, ByNobody };
    // The hit points are those held before the hit, which then takes off 1.
    struct Case {
        const char* what;
        float hitPointsBefore;
        By by;
        bool explosion, ignoreFriendlyFire, alreadyDamaged, hunting;
        bool retaliates;
    };
    // Every row differs in one respect from the second, where a player's hit on a soldier at 60 is
    // answered. The row at 65 shows two things: the limit itself does not count as below, and
    // health is compared before the damage comes off, since 64 would already be under it.
    const Case cases[] = {
        {"player, still healthy", 100, ByPlayer, false, false, false, false, false},
        {"player, below 0.65", 60, ByPlayer, false, false, false, false, true},
        {"player, exactly 0.65", 65, ByPlayer, false, false, false, false, false},
        {"player, friendly fire ignored", 60, ByPlayer, false, true, false, false, false},
        {"player, already retaliating", 60, ByPlayer, false, false, true, false, false},
        {"player, a hunter", 60, ByPlayer, false, false, false, true, false},
        {"player's grenade", 60, ByPlayer, true, false, false, false, false},
        {"another faction", 60, ByEnemy, false, false, false, false, true},
        {"own faction", 60, ByFriend, false, false, false, false, false},
        {"nobody known", 60, ByNobody, false, false, false, false, false},
    };
    // One attacker is moved to faction 1 and the other keeps the faction it shares with the
    // soldiers under test. Both are held still, so they neither fire nor move while the rows run.
    AI& enemy = Still({10, 0, 0});
    enemy.factionNum = 1;
    AI& friendly = Still({-10, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AI& ai = Still({0, 0, 5});
        auto& health = *ai.GetComponent<HealthComponent>();
        health.hitPoints = c.hitPointsBefore;
        ai.ignoreFriendlyFire = c.ignoreFriendlyFire;
        ai.damaged = c.alreadyDamaged;
        ai.huntPlayer = c.hunting;
        ai.target.reset(); // the soldier's first look may have found the player already
        ai.TargetAIComponent.reset();
        Object* attacker = c.by == ByPlayer   ? &Player()
                           : c.by == ByEnemy  ? &enemy.object()
                           : c.by == ByFriend ? &friendly.object()
                                              : nullptr;
        health.ApplyDamage(1.0f, {0, 0, 1}, {0, 0, 0}, attacker, c.by == ByPlayer, c.explosion);
        EXPECT_NEAR(ai.attackedTime, Time::time(), 1e-4f) << "every hit is noted";
        EXPECT_NEAR(ai.attackRangeAmt, 30.0f, 1e-4f);
        // An answered player hit leaves TargetAIComponent empty, because the player is not an AI,
        // and uses the fixed eye height. An answered soldier's hit stores that soldier's AI and
        // takes the eye height from it.
        if (c.retaliates) {
            EXPECT_TRUE(ai.damaged);
            EXPECT_EQ(ai.target.get(), attacker);
            if (c.by == ByPlayer) {
                EXPECT_TRUE(ai.playerAttacked);
                EXPECT_FALSE(ai.TargetAIComponent);
                EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.45f);
            } else {
                EXPECT_EQ(ai.TargetAIComponent.get(), &enemy);
                EXPECT_FLOAT_EQ(ai.targetEyeHeight, enemy.eyeHeight);
            }
        } else {
            // Compared with the row's own start value, since one row begins with the flag already
            // set.
            EXPECT_EQ(ai.damaged, c.alreadyDamaged);
            EXPECT_FALSE(ai.target);
            EXPECT_FALSE(ai.playerAttacked);
        }
        Destroy(ai.object());
        Frames(1);
    }
}

// All three conditions must hold for the factor: a melee blow, from the player, with
// playerIsBehind set. Then 2 points become 2 * 32 = 64. Dropping any one of them leaves the plain
// 2.
TEST_F(AITest, AMeleeBlowFromBehindCounts32Times) {
    struct Case {
        bool melee, behind, byPlayer;
        float taken;
    };
    const Case cases[] = {
        {true, true, true, 64.0f}, {true, false, true, 2.0f}, {false, true, true, 2.0f}, {true, true, false, 2.0f}};
    for (const Case& c : cases) {
        AI& ai = Still({0, 0, 5});
        auto& health = *ai.GetComponent<HealthComponent>();
        health.hitPoints = 1000.0f;
        // The flag is set by hand and the player is not moved between rows, so the flag decides
        // the factor and not the real positions.
        ai.playerIsBehind = c.behind;
        ShotInfo blow;
        blow.attacker = &Player();
        blow.fromPlayer = c.byPlayer;
        blow.isMelee = c.melee;
        health.ApplyShot(blow, 2.0f);
        EXPECT_FLOAT_EQ(1000.0f - health.hitPoints, c.taken) << c.melee << c.behind << c.byPlayer;
        Destroy(ai.object());
        Frames(1);
    }
}

TEST_F(AITest, DeathSilencesStopsFallsAndTheBodyGoes) {
    AI& ai = Still({0, 0, 5});
    // Needed for the last check, as the ai and health references are no longer valid once the body
    // is gone.
    Ref<Object> body(&ai.object());
    auto& health = *ai.GetComponent<HealthComponent>();
    health.bodyRemoveDelay = 2.0f;
    ai.vocalFx->clip = SoundSynth::Make(SynthSound::DialogPop);
    // A sound has to be playing first, or silence after death would prove nothing.
    ai.vocalFx->Play();
    health.ApplyDamage(500.0f, {0, 0, 1}, {0, 0, 0}, &Player(), true, false);
    EXPECT_TRUE(health.IsDead());
    // No frame has run since the hit, so the voice, the AI and the navmesh agent must all be
    // stopped inside the damage call.
    EXPECT_FALSE(ai.vocalFx->IsPlaying());
    EXPECT_FALSE(ai.enabled());
    EXPECT_FALSE(ai.GetComponent<NavMeshAgent>()->enabled());
    Seconds(0.5f);
    EXPECT_TRUE(ai.object().GetChild(0)->GetComponent<AnimationController>()->IsInState("Death"));
    // 0.5 + 1.7 = 2.2 s after death, just past the removal delay of 2 s.
    Seconds(1.7f);
    EXPECT_FALSE(body) << "the body is removed after bodyRemoveDelay";
}

} // namespace

namespace {

TEST_F(AITest, SquadMemberSetterHandsTheCaptainItsMembers) {
    Scene& s = Engine::Get().activeScene();
    Object& lead = s.CreateObject("Captain");
    lead.SetActive(false);
    auto& captain = lead.AddComponent<SquadCaptain>();
    std::vector<Ref<FormationFollower>> members;
    for (int i = 0; i < 3; ++i) members.emplace_back(&s.CreateObject("M" + std::to_string(i)).AddComponent<FormationFollower>());
    Object& setterObject = s.CreateObject("Setter");
    // The setter is kept inactive while its fields are filled in, because activating it is what
    // performs the handover. Activated earlier, it would have no captain or members to pass on.
    setterObject.SetActive(false);
    auto& setter = setterObject.AddComponent<SquadMemberSetter>();
    setter.captain = &captain;
    setter.squadMembers = members;
    setterObject.SetActive(true);
    // An assertion that ends the test here, since the next line indexes the third member.
    ASSERT_EQ(captain.squadMembers.size(), 3u);
    EXPECT_EQ(captain.squadMembers[2].get(), members[2].get());
    EXPECT_EQ(members[0]->captain.get(), &captain) << "each member is given its captain and slot";
    EXPECT_NE(members[0]->slotOffset, members[1]->slotOffset);
}

}  // namespace

namespace {

// The alert in one word, read through the scene field as a script reads it, while a watcher's
// senses and a hit change the flags it is made of.
TEST_F(AITest, AlertModeFollowsTheSensesAndAHit) {
    AI& ai = Still({0, 0, 0});
    // A field that holds no string reads as "?", which matches none of the expected words.
    auto mode = [&] { return GetField(ai, "alertMode").AsString().value_or("?"); };
    Player().transform().SetPosition({0, 0, 14}); // behind the wall
    TargetPlayer(ai);
    ai.CanSeeTarget();
    EXPECT_EQ(mode(), "idle") << "the registry's pick behind cover is not noticed";
    Player().transform().SetPosition({4, 0, 6});
    ai.CanSeeTarget();
    EXPECT_EQ(mode(), "attacking");
    // The alert time is set by hand, so that losing sight of the player falls in a running alert
    // whatever the last look left there.
    ai.timeout = Time::time() + 3.0f;
    Player().transform().SetPosition({0, 0, 14});
    ai.CanSeeTarget();
    EXPECT_EQ(mode(), "searching") << "out of sight while the alert runs";
    ai.timeout = Time::time() - 0.1f;
    ai.CanSeeTarget();
    EXPECT_EQ(mode(), "idle") << "the alert has run out";
    auto& health = *ai.GetComponent<HealthComponent>();
    // 60 is under the share of health below which a player's hit is answered. A healthy soldier
    // would not become alerted.
    health.hitPoints = 60.0f;
    health.ApplyDamage(1.0f, {0, 0, 1}, {0, 0, 0}, &Player(), true, false);
    EXPECT_EQ(mode(), "alerted") << "hurt by a player it does not see";
    EXPECT_EQ(ai.CurrentAlertMode(), AlertMode::Alerted);
    EXPECT_FALSE(SetField(ai, "alertMode", Value(std::string("idle")))) << "the mode is read, never written";
    EXPECT_EQ(mode(), "alerted");
}

// patrolOnce is not set here, yet a route with a single waypoint still ends in a watch, as there
// is nowhere to go next. The waypoint is 8 units from the start, so the soldier is still walking
// after 0.5 s and has arrived 6 s later.
TEST_F(AITest, AlertModeTellsAPatrolFromAWatch) {
    Object& holder = Engine::Get().activeScene().CreateObject("Route");
    auto& route = holder.AddComponent<WaypointRoute>();
    route.waypoints.emplace_back(&holder.CreateChild("Post"));
    route.waypoints[0]->transform().SetPosition({-10, 1, -12});
    Player().transform().SetPosition({25, 0, 25});
    AI& ai = AddSoldier("Walker", {-10, 0, -20}, 0, [&](AI& a) { a.waypointRoute = &route; });
    Seconds(0.5f);
    EXPECT_EQ(ai.AlertModeText(), "patrol") << "on its way to the route's one waypoint";
    Seconds(6.0f);
    EXPECT_FALSE(ai.IsRoutineRunning("Patrol"));
    EXPECT_EQ(ai.AlertModeText(), "idle") << "arrived, it stands watch there";
}

} // namespace
