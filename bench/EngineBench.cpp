// Baseline costs of the engine core: per-frame dispatch, routine resumption, handle resolution.
#include "platform/scene/Describe.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

class Ticker : public Component {
    BL_COMPONENT(Ticker)
public:
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};
BL_DEFINE_COMPONENT(Ticker, Component)
void Ticker::Describe(Describer<Ticker>& d) { d.Field("ticks", &Ticker::ticks); }

class Idle : public Component {
    BL_COMPONENT(Idle)
public:
    Routine Wait() {
        // The endless loop keeps the routine from finishing, so the number of waiting routines
        // stays constant through a run.
        for (;;) co_await WaitSeconds(1000.0f);
    }
};
BL_DEFINE_COMPONENT(Idle, Component)
void Idle::Describe(Describer<Idle>&) {}

// 10,000 objects with 3 components each; two of them have a per-frame step, one does not.
void BM_FrameDispatch(benchmark::State& state) {
    Engine& e = Engine::Get();
    // The engine is shared by the whole process. Resetting it here and at the end keeps one
    // benchmark's objects out of another's frames.
    e.Reset();
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        Object& o = CreateObject("o");
        o.AddComponent<Ticker>();
        o.AddComponent<Ticker>();
        o.AddComponent<Idle>();
    }
    // An untimed first frame keeps one-time work on the new components out of the loop.
    e.Frame(1.0f / 30.0f);
    for (auto _ : state) e.Frame(1.0f / 30.0f);
    // kIsRate divides by the measured time and kInvert flips the result, which leaves time per
    // component. The divisor includes Idle, which has no per-frame step: 10,000 objects make
    // 30,000 components, so a 300 us frame reads as 10 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * objects * 3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    e.Reset();
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting on a long scaled wait, checked once per frame.
void BM_ResumeWaitingRoutines(benchmark::State& state) {
    Engine& e = Engine::Get();
    e.Reset();
    const int routines = static_cast<int>(state.range(0));
    for (int i = 0; i < routines; ++i) {
        Idle& c = CreateObject("r").AddComponent<Idle>();
        c.StartRoutine(c.Wait());
    }
    // Calls the routine pass alone instead of Frame, so component dispatch stays out of the
    // figure.
    for (auto _ : state) e.routines().ResumeAll();
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * routines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    e.Reset();
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HandleResolve(benchmark::State& state) {
    Engine& e = Engine::Get();
    e.Reset();
    std::vector<Ref<Ticker>> refs;
    for (int i = 0; i < 4096; ++i) refs.emplace_back(&CreateObject("h").AddComponent<Ticker>());
    std::size_t k = 0;
    for (auto _ : state) {
        // The mask wraps k over the 4096 handles (4097 becomes 1) and works only while their
        // number is a power of two. DoNotOptimize keeps the unused result from being dropped.
        benchmark::DoNotOptimize(refs[k & 4095].get());
        ++k;
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    e.Reset();
}
BENCHMARK(BM_HandleResolve);

} // namespace

BENCHMARK_MAIN();
