/*
 * Checks the order in which components get their creation, enable, first-run, update, disable and
 * destroy steps, and how handles, copies, lookups and described fields behave around them.
 * Recorder components write "label:Step" lines into one shared StepLog, and Take reads and empties
 * it, so a comparison sees just what happened since the last Take. The fixture loads a small scene
 * outside a frame, where switching and destroying act at once; Frame then plays the queued and
 * per-frame steps. The table of cases relies on that split and compares the two parts separately.
 */
#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/TestComponents.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using platform::testing::Recorder;
using platform::testing::StepLog;

namespace {

using Steps = std::vector<std::string>;

// The label is set after AddComponent, which works while a scene is being built because no step
// runs until the build is finished. In a loaded scene the creation step of an active object would
// already be logged under the old label.
Recorder& Rec(Object& o, const std::string& label, bool enabled = true) {
    auto& r = o.AddComponent<Recorder>();
    r.label = label;
    r.SetEnabled(enabled);
    return r;
}

// Scene "Test": A(a1, a2) with child C(c1); B inactive (b1); D(d1 disabled).
void BuildTestScene(Scene& s) {
    // Creation order matters: components register as a1, a2, c1, b1, d1, and the expected updates
    // follow that order, even for b1 and d1 when they are switched on later.
    Object& a = s.CreateObject("A");
    Rec(a, "a1");
    Rec(a, "a2");
    Object& c = s.CreateObject("C", &a);
    Rec(c, "c1");
    Object& b = s.CreateObject("B");
    b.SetActive(false);
    Rec(b, "b1");
    Object& d = s.CreateObject("D");
    Rec(d, "d1", false);
}

class Lifecycle : public ::testing::Test {
protected:
    // The load itself logs seven creation and enable steps, so a test that is not about them
    // empties the log with Take first.
    void SetUp() override {
        Engine::Get().SetBuildList({{"Test", BuildTestScene}});
        Engine::Get().LoadSceneNow(0);
    }
    Steps Take() {
        Steps s = StepLog();
        StepLog().clear();
        return s;
    }
    Object& Get(const char* path) { return *Engine::Get().activeScene().FindPath(path); }
    platform::testing::EngineFixtureReset reset;
};

// Steps only for a late one: idle components must not be visited frame after frame.
class LateOnly : public Component {
    BL_COMPONENT(LateOnly)
public:
    int lates = 0;
    void OnLateUpdate() override { ++lates; }
};
BL_DEFINE_COMPONENT(LateOnly, Component)
void LateOnly::Describe(Describer<LateOnly>&) {}

// Made while switched off and switched on frames later (a squad held back until the briefing ends),
// they first run long after they were added.
TEST_F(Lifecycle, ComponentsLeaveThePassesTheyDoNotUseAfterTheirFirstFrame) {
    Engine& engine = Engine::Get();
    Object& squad = CreateObject("Squad");
    squad.SetActive(false);
    std::vector<LateOnly*> added;
    for (int i = 0; i < 50; ++i)
        added.push_back(&CreateObject("Idle" + std::to_string(i), &squad).AddComponent<LateOnly>());
    // Two frames let the scene's own components leave any pass they do not use, so later
    // differences come from the 50 alone. Those have not been live yet and stay in all three
    // lists.
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    const Engine::StepListSizes held = engine.stepListSizes();
    squad.SetActive(true);
    engine.Frame(0.1f);  // their first frame: every pass tries them once
    engine.Frame(0.1f);
    const Engine::StepListSizes after = engine.stepListSizes();
    // 0.1 s holds five fixed steps, so the squad's first frame reached the fixed pass as well as
    // the update pass.
    EXPECT_EQ(after.update, held.update - 50);
    EXPECT_EQ(after.fixed, held.fixed - 50);
    EXPECT_EQ(after.late, held.late);
    for (const LateOnly* c : added) EXPECT_EQ(c->lates, 2);
}

TEST_F(Lifecycle, SceneLoadRunsAllCreationStepsBeforeAnyFirstRun) {
    // b1 is missing because B is inactive, so it is not even created; d1 is created because D is
    // active, but not enabled. No Start appears, as first runs wait for a frame.
    EXPECT_EQ(Take(), (Steps{"a1:Create", "a1:Enable", "a2:Create", "a2:Enable", "c1:Create", "c1:Enable", "d1:Create"}));
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(Take(), (Steps{"a1:Start", "a2:Start", "c1:Start", "a1:Update", "a2:Update", "c1:Update"}));
}

// One row of the table. expectedAtOnce holds the steps logged during the action, which runs
// outside a frame; expectedNextFrame holds those of the one frame after it.
struct Case {
    const char* name;
    std::function<void(Lifecycle&)> action; // runs after the scene's first frame
    Steps expectedAtOnce;
    Steps expectedNextFrame;
};

// GoogleTest calls this to show a parameter; without it a failing case would be printed as raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LifecycleCases : public Lifecycle, public ::testing::WithParamInterface<Case> {};

TEST_P(LifecycleCases, RecordsSteps) {
    Engine::Get().Frame(0.02f);
    Take();
    GetParam().action(*this);
    EXPECT_EQ(Take(), GetParam().expectedAtOnce) << GetParam().name;
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(Take(), GetParam().expectedNextFrame) << GetParam().name;
}

// The case lambdas are not members of the fixture and cannot call its protected Get.
Object& At(Lifecycle&, const char* path) { return *Engine::Get().activeScene().FindPath(path); }

// Tests are named by index because GoogleTest allows only letters, digits and underscores there,
// and the case names have spaces.
INSTANTIATE_TEST_SUITE_P(
    Steps, LifecycleCases,
    ::testing::Values(
        Case{"late activation creates, enables, then first-runs before the first update",
             [](Lifecycle& t) { At(t, "B").SetActive(true); },
             {"b1:Create", "b1:Enable"},
             {"b1:Start", "a1:Update", "a2:Update", "c1:Update", "b1:Update"}},
        Case{"deactivating a parent disables everything below it",
             [](Lifecycle& t) { At(t, "A").SetActive(false); },
             {"a1:Disable", "a2:Disable", "c1:Disable"},
             {}},
        Case{"reactivation enables again without a second creation",
             [](Lifecycle& t) {
                 // Outside a frame both switches act at once. The components stay started, so the
                 // next frame brings updates but no Start.
                 At(t, "A").SetActive(false);
                 At(t, "A").SetActive(true);
             },
             {"a1:Disable", "a2:Disable", "c1:Disable", "a1:Enable", "a2:Enable", "c1:Enable"},
             {"a1:Update", "a2:Update", "c1:Update"}},
        Case{"an inactive child stays disabled when its parent comes back",
             [](Lifecycle& t) {
                 // Switched off on its own first, so c1 is not disabled again with A, and it stays
                 // off when A returns.
                 At(t, "A/C").SetActive(false);
                 At(t, "A").SetActive(false);
                 At(t, "A").SetActive(true);
             },
             {"c1:Disable", "a1:Disable", "a2:Disable", "a1:Enable", "a2:Enable"},
             {"a1:Update", "a2:Update"}},
        Case{"disabling one component",
             [](Lifecycle& t) { At(t, "A").GetComponent<Recorder>()->SetEnabled(false); },
             {"a1:Disable"},
             {"a2:Update", "c1:Update"}},
        Case{"a component disabled at load first-runs when enabled",
             [](Lifecycle& t) { At(t, "D").GetComponent<Recorder>()->SetEnabled(true); },
             {"d1:Enable"},
             {"d1:Start", "a1:Update", "a2:Update", "c1:Update", "d1:Update"}},
        Case{"destroy waits for the end of the frame",
             [](Lifecycle& t) {
                 // c1 updates last, so a1 and a2 have already stepped. The destroy of A from
                 // inside the frame is only queued: the marker line comes before the first
                 // disable, and all disables come before any destroy.
                 At(t, "A/C").GetComponent<Recorder>()->onUpdate = [](Recorder& r) {
                     Destroy(r.object().parent() ? *r.object().parent() : r.object());
                     StepLog().push_back("after destroy");
                 };
             },
             {},
             {"a1:Update", "a2:Update", "c1:Update", "after destroy", "a1:Disable", "a2:Disable", "c1:Disable",
              "a1:Destroy", "a2:Destroy", "c1:Destroy"}},
        Case{"destroying one component",
             [](Lifecycle& t) { Destroy(*At(t, "A").GetComponent<Recorder>()); },
             {"a1:Disable", "a1:Destroy"},
             {"a2:Update", "c1:Update"}},
        Case{"a copy of an active template runs creation and enable at once",
             [](Lifecycle& t) {
                 // Creation is logged inside Instantiate, while the copied labels are still plain;
                 // the mark added afterwards shows from Start on. The copies registered last and
                 // so update last.
                 Object& copy = Instantiate(At(t, "A"));
                 for (Recorder* r : copy.GetComponentsInChildren<Recorder>()) r->label += "'";
             },
             {"a1:Create", "a1:Enable", "a2:Create", "a2:Enable", "c1:Create", "c1:Enable"},
             {"a1':Start", "a2':Start", "c1':Start", "a1:Update", "a2:Update", "c1:Update", "a1':Update",
              "a2':Update", "c1':Update"}},
        Case{"a copy of an inactive template waits for activation",
             [](Lifecycle& t) { Instantiate(At(t, "B")); },
             {},
             {"a1:Update", "a2:Update", "c1:Update"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Lifecycle, CopyDeepCopiesFieldsNamesItAndRemapsInnerReferences) {
    Object& a = Get("A");
    Object& c = Get("A/C");
    Recorder& a1 = *a.GetComponent<Recorder>();
    Object& outside = Get("D");
    a1.counter = 41;
    a1.target = &c;                                  // inside the template
    a1.buddy = c.GetComponent<Recorder>();           // inside the template
    c.GetComponent<Recorder>()->target = &outside;   // outside: kept
    a.tag = "NPC";
    a.layer = 10;

    Object& copy = Instantiate(a, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name, "A(Clone)");
    EXPECT_EQ(copy.name.size() - a.name.size(), 7u);
    EXPECT_EQ(copy.tag, "NPC");
    EXPECT_EQ(copy.layer, 10);
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    Recorder& k1 = *copy.GetComponent<Recorder>();
    Object* kc = copy.FindChild("C");
    ASSERT_NE(kc, nullptr);
    EXPECT_EQ(k1.counter, 41);
    // Must be the copy's own C; the template's C here would tie the copy to the original.
    EXPECT_EQ(k1.target.get(), kc);
    EXPECT_EQ(k1.buddy.get(), kc->GetComponent<Recorder>());
    EXPECT_EQ(kc->GetComponent<Recorder>()->target.get(), &outside);
}

// A first run that adds the next link of a chain, and a destroy step that makes and destroys the
// next: chains longer than the engine's rounds in one pass.
class StartChain : public Component {
    BL_COMPONENT(StartChain)
public:
    int remaining = 0;
    void OnStart() override {
        StepLog().push_back("chain:Start");
        // The new component is enabled at once but first runs in the next round, so `remaining` is
        // set in time. A starting value of 39 gives 40 starts.
        if (remaining > 0) object().AddComponent<StartChain>().remaining = remaining - 1;
    }
};
BL_DEFINE_COMPONENT(StartChain, Component)
void StartChain::Describe(Describer<StartChain>&) {}

class DestroyChain : public Component {
    BL_COMPONENT(DestroyChain)
public:
    int remaining = 0;
    void OnDestroy() override {
        StepLog().push_back("chain:Destroy");
        if (remaining <= 0) return;
        // During a frame the Destroy below joins the next round, so the chain takes one round per
        // link. A starting value of 99 gives 100 destroys.
        Object& next = CreateObject("link");
        next.AddComponent<DestroyChain>().remaining = remaining - 1;
        Destroy(next);
    }
};
BL_DEFINE_COMPONENT(DestroyChain, Component)
void DestroyChain::Describe(Describer<DestroyChain>&) {}

std::size_t Count(const Steps& steps, const std::string& step) {
    return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), step));
}

std::size_t CapturedLinesWith(std::string_view text) {
    std::size_t n = 0;
    for (const std::string& line : Log::Captured()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

TEST_F(Lifecycle, ChainsPastTheRoundCapsGoOnAtTheNextPassAndTheCapIsReportedOnce) {
    Log::StartCapture();
    Log::ClearCapture();
    Engine::Get().Frame(0.02f);
    Take();

    // 40 first runs: three passes of 16 rounds in one frame (before, in and after its one fixed step).
    Get("A").AddComponent<StartChain>().remaining = 39;
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(Count(Take(), "chain:Start"), 40u);
    EXPECT_EQ(CapturedLinesWith("first-run steps kept adding components"), 1u)
        << "hit twice in the frame, reported once";

    // 100 destroys in a chain: 64 rounds at this frame's end, the rest at the next.
    Object* first = &Get("D");
    first->AddComponent<DestroyChain>().remaining = 99;
    // Called from an update so that the engine is in a frame and the destroys are queued; outside
    // one, each Destroy would be carried out at once and no cap would be met.
    Get("A").GetComponent<Recorder>()->onUpdate = [first](Recorder&) { Destroy(*first); };
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(Count(Take(), "chain:Destroy"), 64u);
    // The hook holds a raw pointer to D, which was freed at the end of the last frame, so it must
    // not run again.
    Get("A").GetComponent<Recorder>()->onUpdate = nullptr;
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(Count(Take(), "chain:Destroy"), 36u);
    EXPECT_EQ(CapturedLinesWith("destroy steps kept destroying more for 64 rounds"), 1u);
    Log::StopCapture();
}

TEST_F(Lifecycle, HandlesReadNullAfterDestroyEvenWhenSlotsAreReused) {
    Object& a = Get("A");
    Ref<Object> obj = &a;
    Ref<Recorder> comp = a.GetComponent<Recorder>();
    Ref<Object> child = a.FindChild("C");
    Destroy(a); // outside a frame: at once
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(child);
    // New objects and components may take over the freed slots; an old handle must not resolve to
    // one of them.
    for (int i = 0; i < 10; ++i) CreateObject("filler" + std::to_string(i)).AddComponent<Recorder>();
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_EQ(comp.get(), nullptr);
}

TEST_F(Lifecycle, AHandleIsTakenBackOnlyAsARefOfItsOwnType) {
    Recorder& a1 = *Get("A").GetComponent<Recorder>();
    EXPECT_TRUE(detail::Holds<Recorder>(a1.handle()));
    EXPECT_TRUE(detail::Holds<Component>(a1.handle())) << "a base type holds it too";
    EXPECT_FALSE(detail::Holds<Object>(a1.handle()));
    EXPECT_FALSE(detail::Holds<Recorder>(Get("A").handle()));
    EXPECT_EQ(Ref<Recorder>::FromHandle(a1.handle()).get(), &a1);
    // A debug build must stop with this message; with NDEBUG set the macro just runs the
    // statement.
    EXPECT_DEBUG_DEATH(Ref<Object>::FromHandle(a1.handle()), "not a T");
    EXPECT_TRUE(a1.handle().IsValid());
    EXPECT_FALSE(Handle{}.IsValid());
    const Handle gone = Get("D").handle();
    Destroy(Get("D"));
    EXPECT_TRUE(gone.IsValid()) << "handed out once; only resolving says it is gone";
    EXPECT_TRUE(detail::Holds<Recorder>(gone)) << "a gone target reads as null through any Ref";
    EXPECT_EQ(Ref<Recorder>::FromHandle(gone).get(), nullptr);
}

TEST_F(Lifecycle, LookupsByTagNameTypeAndChildren) {
    Get("A").tag = "Player";
    Get("B").tag = "NPC";
    EXPECT_EQ(FindWithTag("Player"), &Get("A"));
    EXPECT_EQ(FindWithTag("NPC"), nullptr) << "inactive objects are not found by tag";
    EXPECT_EQ(Find("C"), &Get("A/C"));
    EXPECT_EQ(Find("A/C"), &Get("A/C"));
    EXPECT_EQ(Find("B"), nullptr);
    // d1 counts although it is disabled, because its object is active; b1 is left out with the
    // inactive B. Passing true adds it and makes 5.
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 4u); // a1 a2 c1 d1
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 5u);
    EXPECT_EQ(FindObjectOfType<Recorder>(true)->label, "a1");
    EXPECT_EQ(static_cast<Recorder*>(FindComponentByTypeName("Recorder"))->label, "a1");
    EXPECT_EQ(static_cast<Recorder*>(FindComponentByTypeName("Component"))->label, "a1");
    Get("A/C").SetActive(false);
    EXPECT_EQ(Get("A").GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(Get("A").GetComponentsInChildren<Recorder>(true).size(), 3u);
    EXPECT_EQ(Get("A").GetChild(0), &Get("A/C"));
    EXPECT_EQ(Get("A").GetChild(1), nullptr);
    // The search starts at the object itself and still finds c1 although C was switched off above.
    EXPECT_EQ(Get("A/C").GetComponentInParent<Recorder>()->label, "c1");
}

TEST_F(Lifecycle, DescribedFieldsAndOperationsByName) {
    Recorder& a1 = *Get("A").GetComponent<Recorder>();
    const TypeInfo& t = a1.type();
    EXPECT_EQ(t.name, "Recorder");
    ASSERT_NE(t.FindField("counter"), nullptr);
    EXPECT_TRUE(t.FindField("counter")->set(a1, Value::Parse("12")));
    EXPECT_EQ(a1.counter, 12);
    EXPECT_FALSE(t.FindField("counter")->set(a1, Value("twelve")));
    EXPECT_EQ(t.FindField("counter")->get(a1).ToString(), "12");
    EXPECT_TRUE(t.FindField("enabled")->set(a1, Value(false)));
    EXPECT_FALSE(a1.enabled());
    EXPECT_TRUE(t.FindField("target")->set(a1, Value(Ref<Object>(&Get("D")))));
    EXPECT_EQ(t.FindField("target")->get(a1).ToString(), "D");
    // buddy refers to a Recorder but is given an Object; the setter picks the Recorder on it.
    EXPECT_TRUE(t.FindField("buddy")->set(a1, Value(Ref<Object>(&Get("A/C")))));
    EXPECT_EQ(a1.buddy->label, "c1");
    ASSERT_NE(t.FindOp("Bump"), nullptr);
    EXPECT_TRUE(t.FindOp("Bump")->call(a1, {}));
    EXPECT_EQ(a1.counter, 13);
    EXPECT_FALSE(t.FindOp("Bump")->call(a1, {Value(1)})) << "wrong arity is refused";
    ASSERT_NE(t.FindOp("Bump", 1), nullptr);
    EXPECT_TRUE(t.FindOp("Bump", 1)->call(a1, {Value(5)}));
    // 12 + 1 + 5: the refused call in between changed nothing.
    EXPECT_EQ(a1.counter, 18);
    EXPECT_EQ(t.FindOp("Bump", 2), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Recorder"), &t);
}

} // namespace
