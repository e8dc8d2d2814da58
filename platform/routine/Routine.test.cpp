/*
 * Drives routines through whole engine frames and checks what they log and when. The Waiter
 * component supplies routines that append to its log or count their steps, and the fixture creates
 * one on a host object and advances frames of 0.1 seconds by default. Starting a routine already
 * runs it to its first wait, so its first entries appear before a frame has passed. Later cases
 * cover stopping, deactivation, destruction and calls delayed by name.
 */
#include "platform/routine/Routine.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace platform;
using platform::testing::StepLog;

namespace {

class Waiter : public Component {
    BL_COMPONENT(Waiter)
public:
    std::vector<std::string> log;
    int ticks = 0;
    bool flag = false;
    std::function<void(Waiter&)> onFirstUpdate; // run once, from the first per-frame step

    void OnUpdate() override {
        // The hook is emptied before it is called, so it runs once even though OnUpdate comes
        // again.
        if (auto f = std::exchange(onFirstUpdate, nullptr)) f(*this);
    }

    Routine Scaled(float s) {
        co_await WaitSeconds(s);
        log.push_back("scaled");
    }
    Routine Real(float s) {
        co_await WaitSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Frames() {
        log.push_back("sync");
        co_await NextFrame();
        log.push_back("frame1");
        co_await NextFrame();
        log.push_back("frame2");
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await WaitSeconds(0.1f);
        log.push_back("inner end");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer after inner");
    }
    Routine Leaf(int frames) {
        // Each log entry is followed by a wait, so Leaf(2) logs at the start and on frame 1 and
        // finishes on frame 2.
        for (int i = 0; i < frames; ++i) {
            log.push_back("leaf " + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine Middle() {
        co_await Leaf(2);
        log.push_back("middle");
        co_await WaitSeconds(0.15f);
        log.push_back("middle waited");
        co_await Leaf(1);
    }
    Routine Top() {
        co_await Middle();
        log.push_back("top");
        co_await NextFrame();
        log.push_back("top end");
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    int asked = 0;
    Routine UntilInside() {
        co_await Leaf(1);
        co_await CountedUntil();
        log.push_back("after counted");
    }
    Routine CountedUntil() {
        co_await WaitUntil([this] {
            ++asked;
            return flag;
        });
        log.push_back("counted");
    }
    Routine Forever() {
        for (;;) {
            // Counts once when started and once per resume: after n frames one such routine has
            // added n + 1.
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine StopsItself() {
        log.push_back("before");
        // The stop comes while this coroutine is running, when its frame can't be destroyed yet;
        // it goes on to the wait below and must not be resumed from there.
        StopRoutine("self");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine DeactivatesOwnObject() {
        co_await NextFrame();
        object().SetActive(false);
        log.push_back("went on to the next wait");
        co_await NextFrame();
        log.push_back("never");
    }
    void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
};

BL_DEFINE_COMPONENT(Waiter, Component)
void Waiter::Describe(Describer<Waiter>& d) { d.Op("Ping", &Waiter::Ping); }

class Routines : public ::testing::Test {
protected:
    // Declared first, so it is built before the object and component and destroyed after them.
    platform::testing::EngineFixtureReset reset;
    Object& obj = CreateObject("host");
    Waiter& w = obj.AddComponent<Waiter>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
    }
    // The time scale is global, so it is set on both sides of a test: one that ended at 0 would
    // freeze scaled waits in the next.
    void SetUp() override { Time::SetTimeScale(1.0f); }
    void TearDown() override { Time::SetTimeScale(1.0f); }
};

TEST_F(Routines, RunSynchronouslyToTheFirstWaitThenOncePerFrame) {
    w.StartRoutine("frames", w.Frames());
    EXPECT_EQ(w.log, (std::vector<std::string>{"sync"}));
    Frames(1);
    EXPECT_EQ(w.log.back(), "frame1");
    Frames(1);
    EXPECT_EQ(w.log.back(), "frame2");
    EXPECT_FALSE(w.IsRoutineRunning("frames"));
}

TEST_F(Routines, ScaledWaitFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
    w.StartRoutine(w.Scaled(0.25f));
    w.StartRoutine(w.Real(0.25f));
    Time::SetTimeScale(0.0f);
    Frames(5); // 0.5 s of real time, no game time
    EXPECT_EQ(w.log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.0f);
    // Scaled time has only now started to move: 0.2 s is short of 0.25, and the third frame brings
    // it to 0.3.
    Frames(2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"real"}));
    Frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, NestedAwaitRunsTheInnerRoutineToItsEnd) {
    w.StartRoutine(w.Outer());
    EXPECT_EQ(w.log, (std::vector<std::string>{"inner start"}));
    // The 0.1 s wait ends on this frame, and Outer goes on in the same one without a frame in
    // between.
    Frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));
}

TEST_F(Routines, AChainOfAwaitedRoutinesGoesOnWhereItsInnermostWaits) {
    w.StartRoutine("top", w.Top());
    w.StartRoutine("stopped", w.Top());
    w.StopRoutine("stopped"); // its whole chain with it
    // Frame 0 is the start itself, where both chains log. The 0.15 s wait begins on frame 2, is
    // 0.1 s old on frame 3, hence the empty entry, and ends on frame 4.
    const std::vector<std::vector<std::string>> perFrame = {
        {"leaf 0", "leaf 0"}, {"leaf 1"}, {"middle"}, {}, {"middle waited", "leaf 0"}, {"top"}, {"top end"}, {}};
    for (std::size_t frame = 0; frame < perFrame.size(); ++frame) {
        if (frame > 0) Frames(1);
        EXPECT_EQ(w.log, perFrame[frame]) << "frame " << frame;
        w.log.clear();
    }
    EXPECT_FALSE(w.IsRoutineRunning("top"));
}

TEST_F(Routines, WaitUntilChecksEveryFrame) {
    w.StartRoutine(w.Until());
    Frames(3);
    EXPECT_TRUE(w.log.empty());
    w.flag = true;
    Frames(1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"until"}));
}

// The predicate belongs to the waiting routine's frame: asked while that routine waits, never after
// it goes on or is stopped, also when the wait is deep in a chain of awaited routines.
TEST_F(Routines, AWaitUntilDeepInAChainIsAskedOnlyWhileItWaits) {
    w.StartRoutine("kept", w.UntilInside());
    w.StartRoutine("stopped", w.UntilInside());
    Frames(1);  // both left the leaf and wait on their predicates
    EXPECT_EQ(w.asked, 0) << "a predicate is first asked on the frame after the wait began";
    Frames(2);
    // Two waiting routines asked on two frames each make 4; with one stopped, two more frames add
    // only 2.
    EXPECT_EQ(w.asked, 4);
    w.StopRoutine("stopped");
    Frames(2);
    EXPECT_EQ(w.asked, 6);
    w.flag = true;
    Frames(1);
    // The call that finds the flag set is the seventh and last, as the predicate is deleted before
    // the routine goes on.
    EXPECT_EQ(w.asked, 7);
    EXPECT_EQ(w.log, (std::vector<std::string>{"leaf 0", "leaf 0", "counted", "after counted"}));
    Frames(2);
    EXPECT_EQ(w.asked, 7);
    EXPECT_EQ(Engine::Get().routines().size(), 0u);
}

TEST_F(Routines, StopByNameAndStopAll) {
    w.StartRoutine("a", w.Forever());
    w.StartRoutine("b", w.Forever());
    Frames(2);
    // Each of the two ticks once at its start and once on each of two frames: 2 + 4 = 6.
    EXPECT_EQ(w.ticks, 6);
    w.StopRoutine("a");
    Frames(1);
    EXPECT_EQ(w.ticks, 7);
    EXPECT_TRUE(w.IsRoutineRunning("b"));
    w.StopAllRoutines();
    Frames(1);
    EXPECT_EQ(w.ticks, 7);
}

TEST_F(Routines, DeactivationStopsThemButComponentDisableDoesNot) {
    w.StartRoutine("loop", w.Forever());
    w.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(w.ticks, 3) << "a disabled component's routines go on";
    obj.SetActive(false);
    Frames(2);
    EXPECT_EQ(w.ticks, 3);
    EXPECT_FALSE(w.IsRoutineRunning("loop"));
    obj.SetActive(true);
    Frames(1);
    EXPECT_EQ(w.ticks, 3) << "reactivation does not restart them";
    // The earlier stop does not bar the component: a new routine can start once the object is
    // active again, and gets a nonzero result.
    EXPECT_EQ(w.StartRoutine(w.Forever()) != 0, true);
}

TEST_F(Routines, ARoutineCanStopItselfOrDeactivateItsObject) {
    w.StartRoutine("self", w.StopsItself());
    Frames(2);
    w.StartRoutine("deact", w.DeactivatesOwnObject());
    Frames(3);
    EXPECT_EQ(w.log, (std::vector<std::string>{"before", "went on to the next wait"}));
    EXPECT_EQ(Engine::Get().routines().size(), 0u);
}

TEST_F(Routines, DestroyedObjectsRoutinesNeverResume) {
    w.StartRoutine(w.Scaled(0.1f));
    Waiter& other = CreateObject("other").AddComponent<Waiter>();
    other.StartRoutine(other.Forever());
    // Half of the 0.1 s wait passes, so the routine is still pending when its object is destroyed.
    Engine::Get().Frame(0.05f);
    Destroy(obj);
    Frames(3);
    EXPECT_TRUE(Engine::Get().routines().size() == 1u) << "only the other object's routine is left";
    EXPECT_GE(other.ticks, 4);
}

TEST_F(Routines, StartedDuringAFrameFirstResumeOnTheNext) {
    Waiter& late = CreateObject("late").AddComponent<Waiter>();
    // started from inside another routine's slice: must not be resumed in the same pass
    struct Starter {
        // The pointers are parameters, so they are copied into the coroutine frame; captures of a
        // lambda would stay in the lambda object, which may be gone at the resume.
        static Routine Run(Waiter* host, Waiter* late) {
            co_await NextFrame();
            late->StartRoutine(late->Frames());
            host->log.push_back("started");
        }
    };
    w.StartRoutine(Starter::Run(&w, &late));
    Frames(1);
    // Only the synchronous part has run; the wait inside Frames began on this frame and ends on
    // the next.
    EXPECT_EQ(late.log, (std::vector<std::string>{"sync"}));
    Frames(1);
    EXPECT_EQ(late.log, (std::vector<std::string>{"sync", "frame1"}));
}

TEST_F(Routines, DelayedCalls) {
    struct Row {
        const char* what;
        std::function<void(Waiter&)> setup;
        float timeScale;
        int frames;
        std::size_t pings;
    };
    // Frames last 0.1 s, so a delay of 0.25 is due on the third. The repeating row runs for 1 s
    // and fires for 0.05, 0.25, 0.45, 0.65 and 0.85, which makes 5; the next would be due at 1.05.
    const Row rows[] = {
        {"single after its delay", [](Waiter& x) { x.Invoke("Ping", 0.25f); }, 1.0f, 5, 1},
        {"not before its delay", [](Waiter& x) { x.Invoke("Ping", 0.25f); }, 1.0f, 2, 0},
        {"repeating", [](Waiter& x) { x.InvokeRepeating("Ping", 0.05f, 0.2f); }, 1.0f, 10, 5},
        {"cancelled",
         [](Waiter& x) {
             x.InvokeRepeating("Ping", 0.1f, 0.2f);
             x.CancelInvoke("Ping");
         },
         1.0f, 10, 0},
        {"frozen at time scale 0", [](Waiter& x) { x.Invoke("Ping", 0.1f); }, 0.0f, 10, 0},
        {"fires on an inactive object",
         [](Waiter& x) {
             x.Invoke("Ping", 0.1f);
             // Deactivation stops routines but leaves a delayed call pending, so one ping is still
             // expected.
             x.object().SetActive(false);
         },
         1.0f, 3, 1},
        // Asked for from a per-frame step, a zero delay still waits for the next frame: neither the
        // delayed calls nor the routines of the same frame run it.
        {"Invoke(name, 0) from a per-frame step: not in the same frame",
         [](Waiter& x) { x.onFirstUpdate = [](Waiter& self) { self.Invoke("Ping", 0.0f); }; }, 1.0f, 1, 0},
        {"Invoke(name, 0) from a per-frame step: on the next frame",
         [](Waiter& x) { x.onFirstUpdate = [](Waiter& self) { self.Invoke("Ping", 0.0f); }; }, 1.0f, 2, 1},
        {"WaitSeconds(0) from a per-frame step: not in the same frame",
         [](Waiter& x) { x.onFirstUpdate = [](Waiter& self) { self.StartRoutine(self.Scaled(0.0f)); }; }, 1.0f, 1, 0},
        {"WaitSeconds(0) from a per-frame step: on the next frame",
         [](Waiter& x) { x.onFirstUpdate = [](Waiter& self) { self.StartRoutine(self.Scaled(0.0f)); }; }, 1.0f, 2, 1},
    };
    for (const Row& row : rows) {
        Waiter& x = CreateObject(row.what).AddComponent<Waiter>();
        row.setup(x);
        Time::SetTimeScale(row.timeScale);
        Frames(row.frames);
        Time::SetTimeScale(1.0f);
        // Counts log entries of either kind: a ping from Invoke or "scaled" from WaitSeconds, each
        // adding one.
        EXPECT_EQ(x.log.size(), row.pings) << row.what;
        x.CancelInvoke();
        EXPECT_FALSE(x.IsInvoking()) << row.what;
    }
    // An unknown name schedules nothing, so no call is left pending.
    w.Invoke("NoSuchOperation", 0.1f);
    EXPECT_FALSE(w.IsInvoking());
}

} // namespace
