/*
 * Checks the state machine by stepping it with chosen times and reading back its state, clocks,
 * triggers and blend weight. Most expected times rest on one rule: an update picks its transition
 * first and then moves the clocks, so a state just entered has already run for that dt. Door
 * supplies a small machine for the trigger and exit-time tests, the soldier tests use the states
 * that SoldierStates adds, and the rest build their own.
 */
#include "platform/anim/AnimStateMachine.h"

#include <gtest/gtest.h>

#include "platform/anim/internal/SoldierStates.h"

namespace platform {

namespace {
using T = AnimStateMachine::Test;

// Three states with zero fades. "Open" is both a state and a trigger name, which works because
// states and parameters are looked up separately.
AnimStateMachine Door() {
    AnimStateMachine m;
    m.AddState({"Closed", 1.0f, true});
    m.AddState({"Opening", 0.5f, false});
    m.AddState({"Open", 1.0f, true});
    m.AddTransition({"Closed", "Opening", {{"Open", T::Trigger}}, -1.0f, 0.0f});
    m.AddTransition({"Opening", "Open", {}, 1.0f, 0.0f});  // when the opening has played through
    m.AddTransition({std::string(AnimStateMachine::anyState), "Closed", {{"Locked", T::IsTrue}}, -1.0f, 0.0f});
    return m;
}
}  // namespace

TEST(AnimStateMachine, ParametersDefaultToZeroAndKeepTheirType) {
    AnimStateMachine m;
    EXPECT_EQ(m.CurrentState(), "");
    EXPECT_EQ(m.GetInteger("AnimState"), 0);
    m.SetInteger("AnimState", 3);
    m.SetFloat("Speed", 1.5f);
    m.SetBool("Crouch", true);
    EXPECT_EQ(m.GetInteger("AnimState"), 3);
    EXPECT_FLOAT_EQ(m.GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(m.GetBool("Crouch"));
    // The same name holds integer 3, yet its bool slot was not written.
    EXPECT_FALSE(m.GetBool("AnimState"));
    m.Update(1.0f);  // no states: nothing to do
    EXPECT_EQ(m.CurrentState(), "");
}

TEST(AnimStateMachine, TriggersWaitUntilATransitionConsumesThem) {
    AnimStateMachine m = Door();
    m.Play("Open");
    m.SetTrigger("Open");  // nothing leaves "Open" on this trigger: it waits
    m.Update(0.1f);
    EXPECT_EQ(m.CurrentState(), "Open");
    EXPECT_TRUE(m.IsTriggerSet("Open"));
    m.Play("Closed");
    m.Update(0.1f);
    EXPECT_EQ(m.CurrentState(), "Opening");
    EXPECT_FALSE(m.IsTriggerSet("Open"));
    m.SetBool("Locked", true);  // any-state transition
    m.Update(0.1f);
    EXPECT_EQ(m.CurrentState(), "Closed");
    m.Update(0.1f);  // already there: no transition to itself
    // Entering gave 0.1 s and this update adds another 0.1 s. Taking the any-state transition
    // again would have restarted the clock and left 0.1 s.
    EXPECT_NEAR(m.StateTime(), 0.2f, 1e-5f);
    m.SetBool("Locked", false);

    m.Play("Closed");
    m.SetTrigger("Open");
    m.ResetTrigger("Open");
    m.Update(0.1f);
    EXPECT_EQ(m.CurrentState(), "Closed");
}

TEST(AnimStateMachine, ExitTimeAndNonLoopingStates) {
    AnimStateMachine m = Door();
    m.SetTrigger("Open");
    // A step of zero still takes a transition, so "Opening" starts with its clock at 0.
    m.Update(0.0f);
    ASSERT_EQ(m.CurrentState(), "Opening");
    m.Update(0.3f);
    EXPECT_NEAR(m.NormalizedTime(), 0.6f, 1e-5f);
    // The exit test sees 0.3 / 0.5 = 0.6 and fails, then the clock moves to 0.6 s. The raw ratio
    // of 1.2 is capped at 1, and the state changes only on the following update, even one of zero
    // length.
    m.Update(0.3f);  // clock passes 0.5 s: held at the end
    EXPECT_EQ(m.CurrentState(), "Opening");
    EXPECT_FLOAT_EQ(m.NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(m.Phase(), 1.0f);
    m.Update(0.0f);
    EXPECT_EQ(m.CurrentState(), "Open");
    m.Update(2.25f);
    EXPECT_NEAR(m.NormalizedTime(), 2.25f, 1e-5f);  // looping: cycles keep counting
    EXPECT_NEAR(m.Phase(), 0.25f, 1e-5f);
}

TEST(AnimStateMachine, CrossfadeWeightRisesOverTheDuration) {
    AnimStateMachine m;
    m.AddState({"A"});
    m.AddState({"B"});
    m.AddTransition({"A", "B", {{"Go", T::Trigger}}, -1.0f, 0.2f});
    EXPECT_FLOAT_EQ(m.BlendWeight(), 1.0f);
    m.SetTrigger("Go");
    // The fade starts and advances in the same update: 0.05 / 0.2 = 0.25. The next step brings it
    // to 0.25 s, past the duration, and the weight is clamped to 1.
    m.Update(0.05f);
    EXPECT_EQ(m.PreviousState(), "A");
    EXPECT_NEAR(m.BlendWeight(), 0.25f, 1e-5f);
    m.Update(0.2f);
    EXPECT_FLOAT_EQ(m.BlendWeight(), 1.0f);
}

TEST(AnimStateMachine, SoldierFollowsAnimStateAndTriggers) {
    AnimStateMachine m;
    SoldierStates::AddTo(m);
    struct Step { int animState; const char* trigger; const char* expect; };
    // The rows run on one machine, so each starts from the state the row before it left; their
    // order matters.
    const Step steps[] = {
        {0, nullptr, "Idle"},   {1, nullptr, "Walk"},    {2, nullptr, "Run"},
        {1, nullptr, "Walk"},   {3, "Attack", "Attack"}, {0, nullptr, "Idle"},
        {0, "Attack", "Attack"},  // the trigger alone starts an attack
        {0, nullptr, "Idle"},   {2, "Death", "Death"},   {1, "Attack", "Death"},  // death is final
    };
    for (const Step& s : steps) {
        m.SetInteger("AnimState", s.animState);
        if (s.trigger) m.SetTrigger(s.trigger);
        m.Update(0.1f);
        EXPECT_EQ(m.CurrentState(), s.expect) << "AnimState " << s.animState;
    }
}

TEST(AnimStateMachine, SoldierShotWhileAttackingRestartsTheRecoil) {
    AnimStateMachine m;
    SoldierStates::AddTo(m);
    m.SetInteger("AnimState", 3);
    m.SetTrigger("Attack");
    m.Update(0.1f);
    m.Update(0.3f);
    EXPECT_NEAR(m.StateTime(), 0.4f, 1e-5f);
    m.Update(0.1f);  // AnimState still 3, no trigger: stays
    EXPECT_NEAR(m.StateTime(), 0.5f, 1e-5f);
    m.SetTrigger("Attack");
    // The restart sets the clock to 0 before adding 0.1 s. Without it the time would read 0.6 s,
    // so the state name alone would not show the difference.
    m.Update(0.1f);
    EXPECT_EQ(m.CurrentState(), "Attack");
    EXPECT_NEAR(m.StateTime(), 0.1f, 1e-5f);
    EXPECT_FALSE(m.IsTriggerSet("Attack"));
}

TEST(AnimStateMachine, TransitionsMayNameStatesAddedLaterAndCopiesKeepThem) {
    AnimStateMachine m;
    m.AddState({"A"});
    m.AddTransition({"A", "B", {{"Go", T::Trigger}}, -1.0f, 0.0f});  // "B" does not exist yet
    m.AddTransition({"B", "C", {{"Level", T::Greater, 1}}, -1.0f, 0.0f});
    m.SetTrigger("Go");
    m.Update(0.1f);
    EXPECT_EQ(m.CurrentState(), "A");  // nowhere to go: the trigger waits
    EXPECT_TRUE(m.IsTriggerSet("Go"));
    // Adding "B" resolves the waiting transition, and the trigger set earlier can now fire it. The
    // length of 2 s makes the 0.5 s step below a phase of 0.25.
    m.AddState({"B", 2.0f});
    m.AddState({"C"});
    // Copied while the trigger is still pending, so each machine must consume its own and reach
    // "C" independently.
    AnimStateMachine copy = m;
    for (AnimStateMachine* machine : {&m, &copy}) {
        machine->Update(0.5f);
        EXPECT_EQ(machine->CurrentState(), "B");
        EXPECT_NEAR(machine->Phase(), 0.25f, 1e-5f);
        EXPECT_EQ(machine->PreviousState(), "A");
        EXPECT_EQ(machine->GetInteger("Level"), 0);  // tested by a condition, never written
        machine->SetInteger("Level", 2);
        machine->Update(0.1f);
        EXPECT_EQ(machine->CurrentState(), "C");
    }
}

}  // namespace platform
