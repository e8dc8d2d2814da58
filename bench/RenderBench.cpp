// Frame cost of the showcase scene on the machine's GL (Mesa llvmpipe here): the whole frame with
// read-back (which waits for the GPU), the same without shadows, the read-back alone, and the CPU
// side of drawing the UI. Arguments: window height (width 16:9).
// Then each map at 1280x720 from its player start and from above (median and p95 of the frame);
// with BLACKLINE_BENCH_SHOTS=<folder> each case also writes its frame there as a PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/showcase/ShowcaseScene.h"
#include "content/maps/Environment.h"
#include "content/maps/MapSpots.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiPainter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"

#include <chrono>

using namespace platform;

namespace {

bool Open(int height) {
    static int opened = 0;
    if (opened == height) return true;
    Engine::Get().Reset();
    DisplayOptions o;
    o.mode = DisplayMode::Offscreen;
    o.window.height = height;
    o.window.width = height * 16 / 9;
    o.window.resizable = false;
    if (!RenderSystem::Get().Init(o)) return false;
    Engine::Get().SetBuildList({{"Showcase", BuildShowcaseScene}});
    Engine::Get().LoadSceneNow(0);
    Engine::Get().Frame(1.0f / 30);
    opened = height;
    return true;
}

void Frame(benchmark::State& state, bool shadows) {
    if (!Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    RenderSettings::Active().shadows = shadows;
    for (auto _ : state) {
        RenderSystem::Get().Render();
        benchmark::DoNotOptimize(RenderSystem::Get().renderer().ReadPixels());
    }
    RenderSettings::Active().shadows = true;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ShowcaseFrame(benchmark::State& state) { Frame(state, true); }
void BM_ShowcaseFrameNoShadows(benchmark::State& state) { Frame(state, false); }

// Parts of the frame: the 3D view alone (no UI layer), and the sky alone (no meshes).
void BM_Parts(benchmark::State& state) {
    if (!Open(720)) return state.SkipWithError("no offscreen GL");
    RenderFrame f = RenderSystem::Get().BuildFrame();
    if (state.range(0) == 1) f.items.clear();
    if (state.range(0) >= 2) f.settings.shadows = false, f.items.clear();
    if (state.range(0) == 3)
        for (CameraPass& c : f.cameras) c.clear = CameraClear::SolidColor;
    for (auto _ : state) {
        RenderSystem::Get().renderer().Render(f, Screen::width(), Screen::height());
        benchmark::DoNotOptimize(RenderSystem::Get().renderer().ReadPixels());
    }
    state.SetLabel(state.range(0) == 0 ? "3D only" : state.range(0) == 1 ? "sky and shadow pass" : state.range(0) == 2 ? "sky only" : "clear only");
}

void BM_ReadbackOnly(benchmark::State& state) {
    if (!Open(static_cast<int>(state.range(0)))) return state.SkipWithError("no offscreen GL");
    RenderSystem::Get().Render();
    for (auto _ : state) benchmark::DoNotOptimize(RenderSystem::Get().renderer().ReadPixels());
}

void BM_UiPaintCpu(benchmark::State& state) {
    if (!Open(720)) return state.SkipWithError("no offscreen GL");
    Painter2D& p = RenderSystem::Get().painter();
    for (auto _ : state) {
        p.BeginFrame(Screen::width(), Screen::height());
        UiPainter::Draw(p);
        p.EndFrame();
        benchmark::DoNotOptimize(p.DrawData());
    }
}

// A scene of one map alone, with a camera at its first player start (eye height) or high above it.
void OpenMap(maps::EnvironmentId id, bool above) {
    static int opened = -1;
    const int key = static_cast<int>(id) * 2 + above;
    if (opened == key) return;
    Open(720);
    static maps::EnvironmentId chosen;
    static bool fromAbove;
    chosen = id;
    fromAbove = above;
    Engine::Get().SetBuildList({{"Map", [](Scene& scene) {
        maps::BuiltEnvironment built = maps::BuildEnvironment(scene, chosen);
        // The desert's outpost sections stay switched off in the mission until a level asks; here
        // the first one is shown.
        if (chosen == maps::EnvironmentId::Desert) built.desertParts[0]->SetActive(true);
        maps::MapSpot start = maps::Spots(chosen).front();
        for (const maps::MapSpot& s : maps::Spots(chosen))
            if (s.kind == maps::SpotKind::PlayerStart && chosen == maps::EnvironmentId::Desert ? s.name == "env1_approach_start"
                                                                                              : s.kind == maps::SpotKind::PlayerStart) {
                start = s;
                break;
            }
        Object& cam = scene.CreateObject("Camera");
        glm::quat yaw = glm::angleAxis(glm::radians(start.yaw), glm::vec3(0, 1, 0));
        if (fromAbove) {
            cam.transform().SetPosition(start.position() + yaw * glm::vec3(0, 70, -45));
            cam.transform().SetRotation(yaw * glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
        } else {
            cam.transform().SetPosition(start.position() + glm::vec3(0, 1.6f, 0));
            cam.transform().SetRotation(yaw * glm::angleAxis(glm::radians(4.0f), glm::vec3(1, 0, 0)));
        }
        cam.AddComponent<Camera>().fieldOfView = 60.0f;
    }}});
    Engine::Get().LoadSceneNow(0);
    Engine::Get().Frame(1.0f / 30);
    opened = key;
}

void BM_MapFrame(benchmark::State& state) {
    const auto id = static_cast<maps::EnvironmentId>(state.range(0));
    const bool above = state.range(1) != 0;
    if (!Open(720)) return state.SkipWithError("no offscreen GL");
    OpenMap(id, above);
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        RenderSystem::Get().Render();
        benchmark::DoNotOptimize(RenderSystem::Get().renderer().ReadPixels());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    if (auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::Get().renderer())) state.counters["draws"] = gl->DrawCallsLastFrame();
    state.SetLabel(std::string(maps::EnvironmentName(id)) + (above ? " from above" : " player view"));
    if (const char* dir = std::getenv("BLACKLINE_BENCH_SHOTS"))
        RenderSystem::Get().Screenshot(std::string(dir) + "/" + maps::EnvironmentName(id) + (above ? "-above" : "-player") + ".png");
}

} // namespace

BENCHMARK(BM_ShowcaseFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowcaseFrameNoShadows)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Parts)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadbackOnly)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UiPaintCpu)->Unit(benchmark::kMicrosecond);
// After the showcase cases: these load scenes of their own.
BENCHMARK(BM_MapFrame)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The GL context goes before the process's static teardown.
    Engine::Get().Reset();
    RenderSystem::Get().Shutdown();
    return 0;
}
