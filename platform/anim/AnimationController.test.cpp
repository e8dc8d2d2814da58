/*
 * Builds a small soldier in a scene, steps the engine at a fixed frame length, and reads back
 * transforms and state names to check the controller. The fixture loads the scene and runs one
 * frame before a test body starts, so the pose driver has bound its parts and the machine is in
 * Idle. The tests then set parameters or add components, call Run and compare. The time scale is
 * global, so the fixture puts it back to 1 before and after.
 */
#include "platform/anim/AnimationController.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/anim/SoldierPoseDriver.h"
#include "platform/anim/internal/SoldierStates.h"
#include "platform/scene/Describe.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

namespace platform {

// Pins the left hand to a target, the way a weapon's fore-grip companion does.
class GripProbe : public Component {
    BL_COMPONENT(GripProbe)
public:
    Ref<Object> target;
    int passes = 0;
    bool onlyFirstPass = false;
    void OnIKPass(int layer) override {
        // Counted ahead of the early return, so a pass that sets no goals still counts.
        ++passes;
        if (onlyFirstPass && passes > 1) return;
        auto* anim = GetComponent<AnimationController>();
        anim->SetIKPositionWeight(IKGoal::LeftHand, 1.0f);
        anim->SetIKRotationWeight(IKGoal::LeftHand, 1.0f);
        anim->SetIKPosition(IKGoal::LeftHand, target->transform().position());
        anim->SetIKRotation(IKGoal::LeftHand, target->transform().rotation());
    }
};
BL_DEFINE_COMPONENT(GripProbe, Component)
void GripProbe::Describe(Describer<GripProbe>&) {}

// Counts the poses and the IK applications it is asked for.
class CountingDriver : public PoseDriver {
    BL_COMPONENT(CountingDriver)
public:
    int poses = 0;
    int applied = 0;
    void Pose(const AnimationController&) override { ++poses; }
    void ApplyIK(const AnimationController&) override { ++applied; }
};
BL_DEFINE_COMPONENT(CountingDriver, PoseDriver)
void CountingDriver::Describe(Describer<CountingDriver>&) {}

namespace {

constexpr float frame = 1.0f / 30.0f;

// The part names must match SoldierPose::PartName, which the driver searches for. There is no
// rifle and no right forearm, so aiming and the right-hand reach do nothing here.
void BuildSoldier(Scene& s) {
    Object& soldier = s.CreateObject("Soldier");
    soldier.AddComponent<AnimationController>();
    soldier.AddComponent<SoldierPoseDriver>();
    auto part = [&](const char* name, Object& parent, glm::vec3 at) -> Object& {
        Object& o = s.CreateObject(name, &parent);
        o.transform().SetLocalPosition(at);
        return o;
    };
    Object& hips = part("Hips", soldier, {0.0f, 1.0f, 0.0f});
    Object& spine = part("Spine3", hips, {0.0f, 0.4f, 0.0f});
    part("NeckHead", spine, {0.0f, 0.3f, 0.0f});
    Object& lArm = part("LArmCollarbone", spine, {-0.2f, 0.25f, 0.0f});
    Object& lFore = part("LArmForearm", lArm, {0.0f, -0.3f, 0.0f});
    part("LHand", lFore, {0.0f, -0.3f, 0.0f});
    part("RArmCollarbone", spine, {0.2f, 0.25f, 0.0f});
    part("LLegUpper", hips, {-0.1f, 0.0f, 0.0f});
    part("RLegUpper", hips, {0.1f, 0.0f, 0.0f});
    // At rest the left shoulder is at (-0.2, 1.65, 0), so the grip is (-0.2, -0.2, 0.35) away: a
    // distance of 0.45 against an arm of 0.3 + 0.3.
    s.CreateObject("Grip").transform().SetPosition({-0.4f, 1.45f, 0.35f});  // within the arm's reach
}

class AnimationControllerTest : public ::testing::Test {
protected:
    AnimationControllerTest() {
        Time::SetTimeScale(1.0f);
        Engine::Get().SetBuildList({{"Soldier", BuildSoldier}});
        Engine::Get().LoadSceneNow(0);
        Engine::Get().Frame(frame);
    }
    ~AnimationControllerTest() override { Time::SetTimeScale(1.0f); }
    static AnimationController& Anim() { return *Find("Soldier")->GetComponent<AnimationController>(); }
    static glm::quat Local(const char* path) { return Find(path)->transform().localRotation(); }
    static void Run(float seconds) {
        // The margin keeps rounding in the summed t from adding a frame: Run(10 * frame) gives 10
        // frames. Lengths between frames round up, so 0.25 s runs 8.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) Engine::Get().Frame(frame);
    }
    platform::testing::EngineFixtureReset reset;
};

}  // namespace

TEST_F(AnimationControllerTest, SoldierReportsStatesFromItsParameters) {
    AnimationController& anim = Anim();
    EXPECT_EQ(anim.CurrentStateName(), "Idle");
    struct Step { int animState; const char* trigger; const char* state; };
    // The steps run in order on one soldier, each starting from the state the last one left. Death
    // comes last because the soldier does not get up again.
    for (Step s : {Step{1, nullptr, "Walk"}, Step{2, nullptr, "Run"}, Step{3, "Attack", "Attack"},
                   Step{0, nullptr, "Idle"}, Step{0, "Death", "Death"}}) {
        anim.SetInteger("AnimState", s.animState);
        if (s.trigger) anim.SetTrigger(s.trigger);
        Run(0.3f);
        EXPECT_EQ(anim.CurrentStateName(), s.state);
        EXPECT_TRUE(anim.IsInState(s.state));
    }
    // Fallen: the hips end tipped over on their back, and stay so.
    Run(SoldierStates::deathLength + 0.3f);
    glm::vec3 hipsUp = Find("Soldier/Hips")->transform().up();
    // Death ends with the hips pitched by -90 degrees, so their up vector lies level. They drop
    // 0.8 from a rest height of 1.0, to about 0.2.
    EXPECT_NEAR(hipsUp.y, 0.0f, 1e-3f);
    EXPECT_LT(Find("Soldier/Hips")->transform().localPosition().y, 0.5f);
    glm::quat held = Local("Soldier/Hips");
    Run(1.0f);
    EXPECT_NEAR(glm::dot(held, Local("Soldier/Hips")), 1.0f, 1e-6f);
}

TEST_F(AnimationControllerTest, WalkingMovesTheLegsAndADisabledControllerHoldsThePose) {
    AnimationController& anim = Anim();
    anim.SetInteger("AnimState", 1);
    Run(0.5f);
    glm::quat a = Local("Soldier/Hips/LLegUpper");
    Run(0.25f);
    // The dot of two unit quaternions is the cosine of half the angle between them, so below
    // 0.9999 means a turn of more than about 1.6 degrees. The absolute value is needed because q
    // and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(a, Local("Soldier/Hips/LLegUpper"))), 0.9999f);

    struct Hold { const char* why; std::function<void()> apply, undo; };
    const Hold holds[] = {
        {"disabled", [&] { anim.SetEnabled(false); }, [&] { anim.SetEnabled(true); }},
        {"time scale 0", [] { Time::SetTimeScale(0.0f); }, [] { Time::SetTimeScale(1.0f); }},
    };
    // Both ways of holding must freeze the leg and the machine's clock; undo lets the walk go on
    // before the next case.
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.why);
        h.apply();
        glm::quat held = Local("Soldier/Hips/LLegUpper");
        float stateTime = anim.machine().StateTime();
        Run(0.4f);
        EXPECT_NEAR(std::abs(glm::dot(held, Local("Soldier/Hips/LLegUpper"))), 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(anim.machine().StateTime(), stateTime);
        h.undo();
    }
    Time::SetTimeScale(0.0f);
    anim.ignoreTimeScale = true;  // menus animate while the game is frozen
    float before = anim.machine().StateTime();
    Run(0.2f);
    EXPECT_GT(anim.machine().StateTime(), before);
}

TEST_F(AnimationControllerTest, IKPassRunsOncePerFrameAndPinsTheLeftHand) {
    Object& soldier = *Find("Soldier");
    GripProbe& probe = soldier.AddComponent<GripProbe>();
    CountingDriver& counter = soldier.AddComponent<CountingDriver>();
    Object& grip = *Find("Grip");
    grip.transform().SetEulerAngles({10.0f, 20.0f, 30.0f});
    // Set before the first Run but after the fixture's own frame, so the counts below start from
    // zero.
    probe.target = Ref<Object>(&grip);
    Run(10 * frame);
    EXPECT_EQ(probe.passes, 10);
    EXPECT_EQ(counter.applied, 10);

    Object& shoulder = *Find("Soldier/Hips/Spine3/LArmCollarbone");
    Object& hand = *Find("Soldier/Hips/Spine3/LArmCollarbone/LArmForearm/LHand");
    EXPECT_LT(glm::length(hand.transform().position() - grip.transform().position()), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(hand.transform().rotation(), grip.transform().rotation())), 0.9999f);
    glm::vec3 toGrip = glm::normalize(grip.transform().position() - shoulder.transform().position());

    // Out of reach: the arm points straight at the goal.
    grip.transform().SetPosition({-1.5f, 1.5f, 1.0f});
    Run(frame);
    glm::vec3 toHand = glm::normalize(hand.transform().position() - shoulder.transform().position());
    glm::vec3 toFar = glm::normalize(grip.transform().position() - shoulder.transform().position());
    EXPECT_GT(glm::dot(toHand, toFar), 0.9999f);
    grip.transform().SetPosition({-0.4f, 1.45f, 0.35f});
    Run(frame);

    // Goals last one pass: without them the arm goes back to the animated pose.
    probe.onlyFirstPass = true;
    // The next pass raises this to 2, which makes the probe return without setting goals.
    probe.passes = 1;
    Run(frame);
    toHand = glm::normalize(hand.transform().position() - shoulder.transform().position());
    // The driver rewrites the arm from its rest rotation in Pose, so nothing of the last frame's
    // reach is left.
    EXPECT_LT(glm::dot(toHand, toGrip), 0.99f);
    EXPECT_FLOAT_EQ(Anim().GetIKPositionWeight(IKGoal::LeftHand), 0.0f);
    // A pass that set no goal has nothing for the drivers to apply.
    EXPECT_EQ(counter.applied, 12);
    Anim().SetIKPositionWeight(IKGoal::LeftHand, 1.0f); // outside the pass: cleared when it starts
    Run(frame);
    EXPECT_EQ(counter.applied, 12);
    EXPECT_FLOAT_EQ(Anim().GetIKPositionWeight(IKGoal::LeftHand), 0.0f);

    // ikPass is turned back on before the controller is disabled, so the second run shows that
    // disabling alone stops the pass.
    int passes = probe.passes;
    Anim().ikPass = false;
    Run(3 * frame);
    Anim().ikPass = true;
    Anim().SetEnabled(false);
    Run(3 * frame);
    EXPECT_EQ(probe.passes, passes);
}

// The controller keeps its list of drivers between frames; one added or removed later counts
// from the next frame on, and one being destroyed poses no more at once.
TEST_F(AnimationControllerTest, DriversAddedOrRemovedLaterAreFollowed) {
    Object& soldier = *Find("Soldier");
    auto& first = soldier.AddComponent<CountingDriver>();
    Run(2 * frame);
    EXPECT_EQ(first.poses, 2);
    auto& second = soldier.AddComponent<CountingDriver>();
    Run(frame);
    EXPECT_EQ(first.poses, 3);
    EXPECT_EQ(second.poses, 1);
    Destroy(first);
    Run(3 * frame);
    // One frame counted before the removal plus three after it. The reference first must not be
    // used past Destroy.
    EXPECT_EQ(second.poses, 4);
    // Copies pose with their own drivers, not the original's.
    Object& copy = Instantiate(soldier);
    Run(frame);
    EXPECT_EQ(second.poses, 5) << "the copy's controller must not pose the original's driver";
    auto copies = copy.GetComponents<CountingDriver>();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->poses, 4 + 1) << "the count it was copied with, plus its own frame";
}

TEST_F(AnimationControllerTest, OperationsAreDescribedForScripts) {
    const TypeInfo& type = AnimationController::StaticType();
    ASSERT_NE(type.FindOp("SetTrigger"), nullptr);
    EXPECT_TRUE(type.FindOp("SetInteger")->call(Anim(), {Value("AnimState"), Value(2)}));
    EXPECT_EQ(Anim().GetInteger("AnimState"), 2);
    EXPECT_TRUE(type.FindOp("SetTrigger")->call(Anim(), {Value("Death")}));
    // The trigger takes effect when a frame runs. AnimState is still 2 here, so Death must win
    // over Run, and a single frame is enough for the new name to show.
    Run(frame);
    EXPECT_EQ(Anim().CurrentStateName(), "Death");
}

}  // namespace platform
