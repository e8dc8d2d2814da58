// Cost of the UI walk per frame: the draw list and a hit test over a menu-sized canvas and a
// crowded one, and a routed click (two hit tests plus the listener).
#include "platform/scene/Engine.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTree.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

int gPanels = 0;
int gClicks = 0;

// `gPanels` stacked full-screen panels, each with 6 buttons (image, button, label), 4 labels and
// a filled image; only the last panel is fully visible and it holds the button clicked.
void BuildCanvas(Scene& s) {
    Canvas& canvas = UiFactory::CreateCanvas(s);
    for (int p = 0; p < gPanels; ++p) {
        Object& panel = UiFactory::CreatePanel(canvas.object(), "Panel" + std::to_string(p), {0, 0, 0, 0.5f});
        for (int b = 0; b < 6; ++b) {
            Button& btn = UiFactory::CreateButton(panel, "Button" + std::to_string(b),
                                                  {{0.5f, 1.0f}, {300, 60}, {0, -80.0f * (b + 1)}}, "<b>Go</b>");
            btn.onClick.AddListener([] { ++gClicks; });
        }
        for (int t = 0; t < 4; ++t)
            UiFactory::CreateText(panel, "Label" + std::to_string(t), {{0, 1}, {200, 30}, {20, -40.0f * (t + 1)}},
                                  "<size=30>57%</size> <color=red>x</color>");
        Image& bar = UiFactory::CreateImage(panel, "Bar", {{0.5f, 0}, {600, 20}, {0, 30}});
        bar.imageType = ImageType::Filled;
        bar.SetFillAmount(0.4f);
    }
}

void Load(int panels) {
    gPanels = panels;
    Engine::Get().Reset();
    Engine::Get().SetBuildList({{"Bench", BuildCanvas}});
    Engine::Get().LoadSceneNow(0);
}

void BM_DrawList(benchmark::State& state) {
    Load(static_cast<int>(state.range(0)));
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        items.clear();
        UiTree::BuildDrawList(items);
        for (const UiDrawItem& i : items)
            if (i.text) benchmark::DoNotOptimize(i.text->runs().size());
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["graphics"] = static_cast<double>(items.size());
}
BENCHMARK(BM_DrawList)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Load(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UiTree::HitTest({640, 80}).receiver);
}
BENCHMARK(BM_HitTest)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_RoutedClick(benchmark::State& state) {
    Load(static_cast<int>(state.range(0)));
    Object* target = Engine::Get().activeScene().FindPath("Canvas/Panel" + std::to_string(gPanels - 1) + "/Button0");
    for (auto _ : state) benchmark::DoNotOptimize(UiEvents::Main().Click(*target).ok);
    state.counters["clicks"] = static_cast<double>(gClicks);
}
BENCHMARK(BM_RoutedClick)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
