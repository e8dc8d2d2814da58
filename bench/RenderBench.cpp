// Frame cost of the showcase scene on the machine's GL (Mesa llvmpipe here): the whole frame with
// read-back (which waits for the GPU), the same without shadows, the read-back alone, and the CPU
// side of drawing the UI. Arguments: window height (width 16:9).
#include <benchmark/benchmark.h>

#include "app/showcase/ShowcaseScene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiPainter.h"
#include "platform/scene/Engine.h"
#include "platform/window/Screen.h"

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

} // namespace

BENCHMARK(BM_ShowcaseFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowcaseFrameNoShadows)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Parts)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadbackOnly)->Arg(720)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UiPaintCpu)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The GL context goes before the process's static teardown.
    Engine::Get().Reset();
    RenderSystem::Get().Shutdown();
    return 0;
}
