/*
 * Checks how hit points and squad membership act together when a character dies. The fixture
 * builds a captain with three followers and keeps damage and death events as strings, in the order
 * they arrive. Two tests apply damage and compare those strings, the captain's list and the
 * followers' links; the last reads the type data that scene files rely on.
 */
#include "kit/characters/SquadMemberHealth.h"

#include "kit/KitEvents.h"
#include "kit/characters/FormationFollower.h"
#include "kit/characters/SquadCaptain.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneEvents.h"
#include "platform/scene/TestComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A captain and three members, every one with squad hit points; the test records the kit's
// damage and death events.
struct SquadMemberHealthTest : ::testing::Test {
    // Declared first, so it is constructed before the constructor body touches the engine and
    // destroyed after the other members.
    platform::testing::EngineFixtureReset reset;
    std::vector<std::string> events;
    SquadCaptain* captain = nullptr;
    std::vector<FormationFollower*> members;

    SquadMemberHealthTest() {
        Engine::Get().SetBuildList({{"Squad", [](Scene& s) { s.CreateObject("Empty"); }}});
        Engine::Get().LoadSceneNow(0);
        Object& lead = CreateObject("Captain(Clone)");
        lead.AddComponent<SquadMemberHealth>();
        captain = &lead.AddComponent<SquadCaptain>();
        std::vector<Ref<FormationFollower>> refs;
        for (int i = 0; i < 3; ++i) {
            Object& m = CreateObject("Member" + std::to_string(i) + "(Clone)");
            // 50 points let a member survive one hit of 30 and die from the second.
            m.AddComponent<SquadMemberHealth>().hitPoints = 50.0f;
            members.push_back(&m.AddComponent<FormationFollower>());
            refs.emplace_back(members.back());
        }
        // Assigns captains and slots at once, so the links do not depend on the captain's OnStart.
        captain->SetSquadMembers(refs);
        auto& listener = CreateObject("Listener").AddComponent<platform::testing::Recorder>();
        SceneEvents::Subscribe<DamageEvent>(listener, [this](const DamageEvent& e) {
            events.push_back("damage " + e.target->name);
        });
        SceneEvents::Subscribe<DeathEvent>(listener, [this](const DeathEvent& e) {
            // The suffixes turn a wrong killer flag or a wrong health pointer into a different
            // string, so comparing the list covers them too.
            events.push_back("death " + e.victim->name + (e.byPlayer ? " by player" : "") +
                             (e.health == e.victim->GetComponent<HealthComponent>() ? "" : " (other health)"));
        });
        Engine::Get().Frame(1.0f / 30.0f);
    }
    static SquadMemberHealth& HealthOf(Component& c) { return *c.GetComponent<SquadMemberHealth>(); }
};

TEST_F(SquadMemberHealthTest, AMemberDiesOnceAndLeavesTheFormation) {
    SquadMemberHealth& health = HealthOf(*members[0]);
    health.ApplyDamage(30.0f, {0, 0, 1}, {0, 0, -5}, nullptr, true, false);
    EXPECT_FALSE(health.IsDead());
    EXPECT_EQ(captain->squadMembers.size(), 3u);
    health.ApplyDamage(30.0f, {0, 0, 1}, {0, 0, -5}, nullptr, true, false);
    ASSERT_TRUE(health.IsDead());
    // The dead body takes no more hits: no second damage, no second death.
    health.ApplyDamage(30.0f, {0, 0, 1}, {0, 0, -5}, nullptr, true, false);
    // 50 - 30 - 30 = -10: hit points are not clamped at zero, and a third hit that counted would
    // have left -40.
    EXPECT_FLOAT_EQ(health.hitPoints, -10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"damage Member0(Clone)", "damage Member0(Clone)",
                                                "death Member0(Clone) by player"}));
    EXPECT_EQ(members[0]->captain.get(), nullptr);
    EXPECT_FALSE(members[0]->enabled());
    // An assertion that stops the test, since the next check indexes into the list.
    ASSERT_EQ(captain->squadMembers.size(), 2u);
    // The others closed up: the first survivor took the first slot.
    EXPECT_EQ(captain->squadMembers[0].get(), members[1]);
    // Slot 0 is the left place of the first row, hence minus the spacing in both x and z. Before
    // the death this member held slot 1, with a positive x.
    EXPECT_EQ(members[1]->slotOffset, glm::vec3(-captain->spacing, 0.0f, -captain->spacing));
}

TEST_F(SquadMemberHealthTest, AFallenCaptainsMembersStopFollowing) {
    SquadMemberHealth& health = HealthOf(*captain);
    // The player flag is false here, so the expected death string has no "by player" suffix.
    health.ApplyDamage(1000.0f, {0, 0, 1}, {0, 0, -5}, nullptr, false, true);
    EXPECT_EQ(events, (std::vector<std::string>{"damage Captain(Clone)", "death Captain(Clone)"}));
    EXPECT_TRUE(captain->squadMembers.empty());
    for (FormationFollower* m : members) {
        EXPECT_EQ(m->captain.get(), nullptr) << m->object().name;
        // A follower without a captain reports its own position as its slot, so it has nowhere to
        // go.
        EXPECT_EQ(m->SlotPosition(), m->transform().position());
    }
}

TEST_F(SquadMemberHealthTest, SceneDataReachesTheHealthFieldsAndOperations) {
    const TypeInfo& type = SquadMemberHealth::StaticType();
    // The type must count as a HealthComponent, because SquadMemberHealth describes no fields of
    // its own and those checked below come from the base.
    EXPECT_TRUE(type.IsA("HealthComponent"));
    SquadMemberHealth& health = HealthOf(*members[2]);
    ASSERT_NE(type.FindField("hitPoints"), nullptr);
    // A value that cannot be read as a float becomes -1 and fails against the 50 set in the
    // fixture.
    EXPECT_FLOAT_EQ(type.FindField("hitPoints")->get(health).AsFloat().value_or(-1.0f), 50.0f);
    EXPECT_NE(type.FindOp("ApplyDamage"), nullptr);
}

}  // namespace
