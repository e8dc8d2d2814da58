/*
 * Checks the registry against a scene that holds only the manager and a tagged player. FakeAgent
 * stands in for a real character: its public fields feed the registry's questions and record what
 * the registry writes back. The fixture loads the scene and finds the registry, its Agent helper
 * places and registers a fake, and the tests then call the registry and read the fake's fields.
 */
#include "kit/characters/FactionRegistry.h"

#include "kit/characters/NpcAgent.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The agent's fields the registry reads and writes, and nothing else.
class FakeAgent : public Component, public NpcAgent {
    BL_COMPONENT(FakeAgent)
public:
    int faction = 2;
    float eye = 0.4f;
    bool heard = false, hunt = false, lead = false, follow = false, ordered = false;
    float sneak = 0.4f;
    Object* target = nullptr;
    NpcAgent* targetAgent = nullptr;
    // Starts at a value no test expects, so a matching eye height must have come through
    // SetTarget.
    float targetEye = -1.0f;
    glm::vec3 lastVisible{0.0f};
    glm::vec3 goTo{0.0f};
    bool goRun = false;
    int goCalls = 0;
    // Left null by these tests, so MoveOrder gives up on speech before it asks for a voice.
    std::shared_ptr<const AudioClip> moveTo1, moveTo2;

    Component& AgentComponent() override { return *this; }
    int Faction() const override { return faction; }
    float EyeHeight() const override { return eye; }
    bool HeardPlayer() const override { return heard; }
    bool HuntsPlayer() const override { return hunt; }
    float SneakRangeMod() const override { return sneak; }
    Object* Target() const override { return target; }
    NpcAgent* TargetAgent() const override { return targetAgent; }
    float TargetEyeHeight() const override { return targetEye; }
    bool TargetVisible() const override { return false; }
    glm::vec3 LastVisibleTargetPosition() const override { return lastVisible; }
    void SetTarget(Object* t, NpcAgent* a, float e) override {
        target = t;
        targetAgent = a;
        targetEye = e;
    }
    void SetLastVisibleTargetPosition(glm::vec3 p) override { lastVisible = p; }
    bool Damaged() const override { return false; }
    bool IgnoreFriendlyFire() const override { return false; }
    bool PlayerIsBehind() const override { return false; }
    void SetAttackedTime(float) override {}
    void MarkDamaged(bool) override {}
    AudioSource* Voice() const override { return object().GetComponent<AudioSource>(); }
    bool LeadsPlayer() const override { return lead; }
    bool FollowsPlayer() const override { return follow; }
    bool OrderedMove() const override { return ordered; }
    void SetFollowPlayer(bool f) override { follow = f; }
    std::shared_ptr<const AudioClip> MoveToClip(int which) const override { return which == 1 ? moveTo1 : moveTo2; }
    void GoToPosition(glm::vec3 p, bool run) override {
        goTo = p;
        goRun = run;
        // A running move counts as an order, so after MoveOrder the fake reports OrderedMove and
        // would be picked up by the next order although it no longer follows.
        ordered = run;
        ++goCalls;
    }
    void TurnTowards(glm::vec3, float, float) override {}
    void SpawnFrom(const SpawnSetup&) override {}
};
BL_DEFINE_COMPONENT(FakeAgent, Component)
void FakeAgent::Describe(Describer<FakeAgent>&) {}

struct RegistryTest : ::testing::Test {
    // Declared first, so it is constructed before the constructor body loads the scene and
    // destroyed after the other members.
    platform::testing::EngineFixtureReset reset;
    FactionRegistry* registry = nullptr;
    Object* player = nullptr;
    RegistryTest() {
        Engine::Get().SetBuildList({{"S", [](Scene& s) {
                                         s.CreateObject("NPC Manager").AddComponent<FactionRegistry>();
                                         Object& p = s.CreateObject("Player");
                                         p.tag = "Player";
                                         // The capsule height sets the aim height expected for the
                                         // player: a quarter of 2.0 is the 0.5 checked below.
                                         p.AddComponent<CapsuleCollider>().height = 2.0f;
                                     }}});
        Engine::Get().LoadSceneNow(0);
        // Must come after the scene is loaded, since the lookup searches the loaded scene for the
        // manager object.
        registry = FactionRegistry::Find();
        player = Find("Player");
    }
    FakeAgent& Agent(const char* name, int faction, glm::vec3 at) {
        Object& o = Engine::Get().activeScene().CreateObject(name);
        o.transform().SetPosition(at);
        auto& a = o.AddComponent<FakeAgent>();
        a.faction = faction;
        // The fake does not register itself, so the helper does it. The position is set earlier,
        // and registering invalidates the grid, so the next query buckets the agent where it now
        // stands even if the frame count has not moved.
        registry->Register(a);
        return a;
    }
};

TEST_F(RegistryTest, HostilityFollowsTheFactionTable) {
    struct Case { int attacker, other; bool hostile; };
    // Besides all pairs of factions 1 to 3, the rows cover unknown numbers: 3 attacks 7, while 4
    // and 0 attack nobody.
    const Case cases[] = {{1, 1, false}, {1, 2, true}, {1, 3, true}, {2, 1, true}, {2, 2, false}, {2, 3, true},
                          {3, 1, true},  {3, 2, true}, {3, 3, false}, {3, 7, true}, {4, 1, false}, {0, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FactionRegistry::IsHostile(c.attacker, c.other), c.hostile) << c.attacker << " vs " << c.other;
}

// Who a caller at the origin ends up targeting, range 30.
TEST_F(RegistryTest, ClosestTargetTable) {
    enum Pick { None, PlayerPick, Other };
    struct Case {
        const char* what;
        int callerFaction, otherFaction;
        float otherDistance, playerDistance;
        bool hunt;
        Pick expect;
    };
    // The distances are chosen around the range of 30. With the other at 20 and the player at 10,
    // the player is nearer and wins; at 10 and 10 the strict comparison leaves the character
    // chosen. In the hunter row the player stands at 500, far beyond the range, and is still taken
    // over a hostile agent at 5.
    const Case cases[] = {
        {"enemy sees nearer player", 2, 1, 20, 10, false, PlayerPick},
        {"enemy prefers nearer ally", 2, 1, 5, 10, false, Other},
        {"player out of range, ally in", 2, 1, 20, 40, false, Other},
        {"nothing in range", 2, 1, 35, 40, false, None},
        {"same faction is no target", 2, 2, 5, 40, false, None},
        {"ally never picks the player", 1, 1, 35, 3, false, None},
        {"ally picks an enemy", 1, 2, 12, 3, false, Other},
        {"ally picks a faction-3 fighter", 1, 3, 12, 3, false, Other},
        {"faction 3 fights faction 3 not", 3, 3, 4, 40, false, None},
        {"hunter takes the player anywhere", 2, 1, 5, 500, true, PlayerPick},
        {"player exactly at the ally's distance", 2, 1, 10, 10, false, Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player is placed along z and the other agent along x with the caller at the origin,
        // so the table's numbers are the real distances.
        player->transform().SetPosition({0, 0, c.playerDistance});
        FakeAgent& caller = Agent("Caller", c.callerFaction, {0, 0, 0});
        caller.hunt = c.hunt;
        FakeAgent& other = Agent("Other", c.otherFaction, {c.otherDistance, 0, 0});
        // Differs from the default of 0.4, so the check proves that the eye height was read from
        // the chosen agent.
        other.eye = 0.7f;
        registry->FindClosestTarget(caller.object(), caller, {0, 0, 0}, 30.0f, c.callerFaction);
        switch (c.expect) {
        case None: EXPECT_EQ(caller.target, nullptr); break;
        case PlayerPick:
            EXPECT_EQ(caller.target, player);
            // The player has no agent, so the registry passes null here; only a character target
            // carries one.
            EXPECT_EQ(caller.targetAgent, nullptr);
            EXPECT_FLOAT_EQ(caller.targetEye, 0.5f);  // a quarter of the capsule
            break;
        case Other:
            EXPECT_EQ(caller.target, &other.object());
            EXPECT_EQ(caller.targetAgent, &other);
            EXPECT_FLOAT_EQ(caller.targetEye, 0.7f);
            EXPECT_NEAR(caller.lastVisible.x, c.otherDistance, 1e-4f);
            // The agent stands upright at height 0, so its last visible position lies 0.7 up, at
            // its eyes.
            EXPECT_NEAR(caller.lastVisible.y, 0.7f, 1e-4f);
            break;
        }
        // Both fakes must go before the next row, or an agent left from an earlier one could be
        // the nearest and decide the result. The player stays and is only moved.
        Destroy(caller.object());
        Destroy(other.object());
    }
}

TEST_F(RegistryTest, MoveOrderSendsFollowersAndOrderedAlliesOnly) {
    // Each agent isolates one condition of the order: following, already ordered, leading,
    // neither, and the wrong faction. They share one position because the order does not look at
    // where they stand.
    FakeAgent& follower = Agent("Follower", 1, {});
    follower.follow = true;
    FakeAgent& ordered = Agent("Ordered", 1, {});
    ordered.ordered = true;
    FakeAgent& leader = Agent("Leader", 1, {});
    leader.follow = true;
    leader.lead = true;
    FakeAgent& idle = Agent("Idle", 1, {});
    FakeAgent& enemy = Agent("Enemy", 2, {});
    enemy.follow = true;
    registry->MoveOrder({5, 0, 7});
    EXPECT_EQ(follower.goCalls, 1);
    EXPECT_TRUE(follower.goRun);
    // The order ends the following, otherwise the ally would have two goals at once.
    EXPECT_FALSE(follower.follow);
    EXPECT_EQ(follower.goTo, glm::vec3(5, 0, 7));
    EXPECT_EQ(ordered.goCalls, 1);
    EXPECT_EQ(leader.goCalls, 0);
    // The leader is skipped as a whole, so its follow flag must survive along with its zero calls.
    EXPECT_TRUE(leader.follow);
    EXPECT_EQ(idle.goCalls, 0);
    EXPECT_EQ(enemy.goCalls, 0);
    EXPECT_TRUE(enemy.follow);
}

TEST_F(RegistryTest, MissingManagerIsReportedAndFindGivesNull) {
    // The fixture's registry pointer refers to the destroyed object from here on, so only the
    // static lookup may be used.
    Destroy(*Find("NPC Manager"));
    EXPECT_EQ(FactionRegistry::Find(), nullptr);
}

}  // namespace
