/*
 * Replaces the global allocation functions with counting ones and builds the measured run on top
 * of them. LoadRange prepares a one-scene engine, then MeasureFrames times each step and switches
 * the counter on only around it. Timings and allocation totals are gathered per frame and turned
 * into per-shot figures after the loop. The count and its switch are process-wide, so allocations
 * by other threads during a step are counted too.
 */
#include "KitBenchSupport.h"

#include "kit/effects/KitSounds.h"
#include "platform/audio/SoundBank.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gCounting{false};
}  // namespace

// Counts while a measured frame runs; the pools are filled when the scene loads, so the target is
// no allocation per shot.
void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kitbench {

platform::Object& Box(platform::Scene& s, const char* name, glm::vec3 centre, glm::vec3 size) {
    platform::Object& o = s.CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<platform::BoxCollider>().size = size;
    return o;
}

void LoadRange(void (*build)(platform::Scene&)) {
    platform::SoundBank::AddSynthesised();
    KitSounds::AddToBank();
    platform::Engine::Get().Reset();
    platform::Time::SetTimeScale(1.0f);
    platform::Engine::Get().SetBuildList({{"Range", build}});
    // Index 0 is the single entry of the list set just before, so the two calls must keep this
    // order.
    platform::Engine::Get().LoadSceneNow(0);
    platform::Engine::Get().Frame(kFrame);
}

void MeasureFrames(benchmark::State& state, const std::function<void()>& step,
                   const std::function<long long()>& shotsSoFar) {
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    const long long shotsBefore = shotsSoFar();
    long long allocations = 0;
    for (auto _ : state) {
        gAllocations = 0;
        gCounting = true;
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        // Counting stops before the frame time is stored, so the harness's own vector is never
        // charged to the step.
        gCounting = false;
        allocations += gAllocations.load();
        frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const long long shots = shotsSoFar() - shotsBefore;
    std::sort(frames.begin(), frames.end());
    // With an even number of frames this takes the upper of the two middle values.
    const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
    const double framesPerShot = shots > 0 ? static_cast<double>(frames.size()) / static_cast<double>(shots) : 0.0;
    state.counters["median_frame_us"] = median;
    // Spreads the median frame over the average shots per frame: 900 frames with 27,000 shots and
    // a 600 us median give 600 * 900 / 27,000 = 20 us.
    state.counters["frame_us_per_shot"] = median * framesPerShot;
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["allocs_per_shot"] = shots > 0 ? static_cast<double>(allocations) / static_cast<double>(shots) : 0.0;
}

}  // namespace kitbench
