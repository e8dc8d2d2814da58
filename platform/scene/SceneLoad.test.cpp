/*
 * Drives the engine frame by frame to check when a scene load takes effect, what survives it, how
 * a background load waits for permission, and how systems join or leave during a frame. Recorder
 * components write "label:step" lines to a shared log. The fixture loads First, runs one frame and
 * then clears that log, so a test sees only the steps it causes itself.
 */
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using platform::testing::Recorder;
using platform::testing::StepLog;

namespace {

// A function-local static outlives every scene and every test in the process, so tests compare it
// with an earlier reading and not with a fixed number.
struct Counters {
    static int& Statics() {
        static int n = 0;
        return n;
    }
};

void BuildFirst(Scene& s) {
    Object& o = s.CreateObject("First");
    o.AddComponent<Recorder>().label = "first";
    ++Counters::Statics();
}
void BuildSecond(Scene& s) {
    s.CreateObject("Second").AddComponent<Recorder>().label = "second";
}

class SceneLoads : public ::testing::Test {
protected:
    platform::testing::EngineFixtureReset reset;
    void SetUp() override {
        Engine::Get().SetBuildList({{"First", BuildFirst}, {"Second", BuildSecond}});
        Engine::Get().LoadSceneNow(0);
        Engine::Get().Frame(0.02f);
        StepLog().clear();
    }
};

TEST_F(SceneLoads, LoadTakesEffectAtTheEndOfTheFrame) {
    Recorder& first = *Find("First")->GetComponent<Recorder>();
    first.onUpdate = [](Recorder& r) {
        // The load is only requested here. The next line logs the active scene's name from the
        // same update, which shows that First has not been replaced yet.
        Engine::Get().LoadScene("Second");
        StepLog().push_back("still running: " + Engine::Get().activeScene().name());
    };
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(StepLog(), (std::vector<std::string>{"first:Update", "still running: First", "first:Disable",
                                                   "first:Destroy", "second:Create", "second:Enable"}));
    EXPECT_EQ(Engine::Get().activeScene().name(), "Second");
    EXPECT_EQ(Engine::Get().activeScene().buildIndex(), 1);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    // An unknown name and an index beyond the two-entry build list are both refused through the
    // return value.
    EXPECT_FALSE(Engine::Get().LoadScene("NoSuchScene"));
    EXPECT_FALSE(Engine::Get().LoadScene(7));
}

TEST_F(SceneLoads, KeptObjectsSurviveAndStaticsLiveOn) {
    Object& keeper = CreateObject("Keeper");
    keeper.AddComponent<Recorder>().label = "keeper";
    DontDestroyOnLoad(keeper);
    const int before = Counters::Statics();
    Engine::Get().LoadScene(1);
    Engine::Get().Frame(0.02f);
    Engine::Get().LoadScene(0);
    Engine::Get().Frame(0.02f);
    EXPECT_NE(Find("Keeper"), nullptr);
    // Of the two loads only the one of First runs the builder that counts, so the total rises by
    // exactly one.
    EXPECT_EQ(Counters::Statics(), before + 1);
    const auto& log = StepLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "keeper:Destroy"), 0);
    // Both loads wait for the end of their frame, so the kept object gets one update in each of
    // the two frames.
    EXPECT_EQ(std::count(log.begin(), log.end(), "keeper:Update"), 2);
}

TEST_F(SceneLoads, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = Engine::Get().LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Far more frames than the load needs, to show that progress stays at the hold and does not
    // creep past it.
    for (int i = 0; i < 100; ++i) Engine::Get().Frame(0.1f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Engine::Get().activeScene().name(), "First");
    op->allowSceneActivation = true;
    // A single frame after permission is enough to finish the operation and switch scenes.
    Engine::Get().Frame(0.1f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Engine::Get().activeScene().name(), "Second");
}

TEST_F(SceneLoads, ADirectLoadCancelsAWaitingBackgroundLoad) {
    auto op = Engine::Get().LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(0.1f);
    Engine::Get().LoadScene("First");
    Engine::Get().Frame(0.1f);
    // Permission arrives after the direct load has replaced the waiting one, so it must have no
    // effect: First stays active and the operation never reports done.
    op->allowSceneActivation = true;
    for (int i = 0; i < 10; ++i) Engine::Get().Frame(0.1f);
    EXPECT_EQ(Engine::Get().activeScene().name(), "First");
    EXPECT_FALSE(op->isDone);
}

TEST_F(SceneLoads, SystemsMayJoinOrLeaveFromInsideAHook) {
    // A system whose place in the order and update action can be set per instance; the counter
    // shows how often it was visited.
    struct Counting : EngineSystem {
        int order_ = 0;
        int updates = 0;
        std::function<void()> onUpdate;
        int order() const override { return order_; }
        void OnUpdate(float) override {
            ++updates;
            if (onUpdate) onUpdate();
        }
    };
    // Lower orders run first, so once all are present the sequence is early at -5, late at 0,
    // leaver at 1.
    Counting late, early, leaver;
    early.order_ = -5;
    leaver.order_ = 1;
    late.onUpdate = [&] { Engine::Get().AddSystem(&early); }; // first use from inside a hook
    // Removes itself during its own update; its count must stay at 1 after the second frame.
    leaver.onUpdate = [&] { Engine::Get().RemoveSystem(&leaver); };
    Engine::Get().AddSystem(&leaver);
    Engine::Get().AddSystem(&late);
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(late.updates, 1);
    EXPECT_EQ(leaver.updates, 1);
    EXPECT_EQ(early.updates, 1) << "a system added during the walk is still visited";
    // Late has one update from the first frame. Seeing 1 here in the second means late has not run
    // yet, so early came before it.
    early.onUpdate = [&] { EXPECT_EQ(late.updates, 1) << "sorted again: the early system runs first"; };
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(leaver.updates, 1);
    // Late adds early again in the second frame. A count of 2 shows that the repeated call does
    // not cause a second visit.
    EXPECT_EQ(early.updates, 2);
    EXPECT_EQ(late.updates, 2);
    // The engine was given the addresses of locals, so they are taken out before the test returns;
    // leaver has already removed itself.
    Engine::Get().RemoveSystem(&early);
    Engine::Get().RemoveSystem(&late);
}

TEST_F(SceneLoads, ProgressRisesGraduallyBeforeTheHold) {
    auto op = Engine::Get().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // One frame has to land strictly between 0 and 0.9, which rules out a jump straight to the
    // hold.
    Engine::Get().Frame(0.1f);
    EXPECT_GT(op->progress, 0.0f);
    EXPECT_LT(op->progress, 0.9f);
}

} // namespace
