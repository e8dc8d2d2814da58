// AI workloads on the game's own layers (scene objects, navigation agents over the navmesh, the
// physics layer's rays), each implemented as its workload description says:
//   bench_ai [--workload NAME] [--agents N] [--layout FILE]
// Prints per N: median and p95 ms per frame and the work counts; then the workload's cost ratio.
// Without --workload every registered workload runs. Around each series it prints how long a
// dependent load takes over 0.5 to 8 MiB: a ratio between a size whose per-frame data fits the
// caches and one whose data does not depends on where those steps lie during the run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AiWorkload.h"
#include "MemoryLatency.h"
#include "platform/core/Log.h"

namespace {

std::vector<AiWorkload>& Registry() {
    static std::vector<AiWorkload> workloads;
    return workloads;
}

void Print(int n, const AiWorkloadResult& r) {
    std::printf("N=%4d  median %.3f ms  p95 %.3f ms ", n, r.medianMs, r.p95Ms);
    for (const auto& [name, count] : r.counts) std::printf(" %s %ld ", name.c_str(), count);
    std::printf(" load %.0f ms\n", r.loadMs);
}

void PrintMemoryLatency(const char* when) {
    const std::size_t MiB = std::size_t{1} << 20;
    const auto points = MeasureMemoryLatency({MiB / 2, MiB, 2 * MiB, 3 * MiB, 4 * MiB, 8 * MiB});
    std::printf("  memory latency %s: %s\n", when, FormatMemoryLatency(points).c_str());
}

} // namespace

bool RegisterAiWorkload(AiWorkload workload) {
    Registry().push_back(std::move(workload));
    return true;
}

const std::vector<AiWorkload>& AiWorkloads() { return Registry(); }

int main(int argc, char** argv) {
    std::string only, layoutPath = NpcCrowdLayout::DefaultPath();
    int agents = 0;
    auto usage = [] {
        std::fprintf(stderr, "usage: bench_ai [--workload NAME] [--agents N] [--layout FILE]\nworkloads:");
        for (const AiWorkload& w : AiWorkloads()) std::fprintf(stderr, " %s", w.name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--workload") && i + 1 < argc) only = argv[++i];
        else if (!std::strcmp(argv[i], "--agents") && i + 1 < argc) agents = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--layout") && i + 1 < argc) layoutPath = argv[++i];
        else return usage();
    }
    NpcCrowdLayout layout;
    std::string error;
    if (!layout.Load(layoutPath, error)) {
        std::fprintf(stderr, "bench_ai: %s\n", error.c_str());
        return 2;
    }
    if (agents < 0 || agents > static_cast<int>(layout.agents.size())) {
        std::fprintf(stderr, "bench_ai: --agents takes 1..%zu\n", layout.agents.size());
        return 2;
    }
    platform::Log::SetPrintLevel(platform::LogLevel::Warning);
    bool ran = false;
    for (const AiWorkload& w : AiWorkloads()) {
        if (!only.empty() && w.name != only) continue;
        ran = true;
        std::printf("%s: %s\n  %zu boxes, 60 warm-up + 600 measured frames at 30/s\n", w.name.c_str(), w.summary.c_str(),
                    layout.boxes.size());
        if (agents > 0) {
            Print(agents, w.run(layout, agents));
            continue;
        }
        double first = 0, second = 0;
        PrintMemoryLatency("before");
        for (int n : w.agentCounts) {
            const AiWorkloadResult r = w.run(layout, n);
            Print(n, r);
            if (n == w.costRatio.first) first = r.medianMs;
            if (n == w.costRatio.second) second = r.medianMs;
        }
        PrintMemoryLatency("after");
        if (first > 0) std::printf("cost(%d)/cost(%d) = %.2f (median frame)\n", w.costRatio.second, w.costRatio.first,
                                   second / first);
    }
    if (!ran) return usage();
    return 0;
}
