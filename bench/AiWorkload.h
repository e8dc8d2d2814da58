#pragma once
// Workloads of bench_ai: each is one file that registers itself with RegisterAiWorkload, so a new
// workload needs no change to the others or to the main program.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NpcCrowdLayout.h"

struct AiWorkloadResult {
    double medianMs = 0; // per measured frame
    double p95Ms = 0;
    double loadMs = 0;
    std::vector<std::pair<std::string, long>> counts; // work done, so runs can be compared
};

struct AiWorkload {
    std::string name;               // "--workload NAME"
    std::string summary;            // one line for the report
    std::vector<int> agentCounts;   // the series run without --agents
    std::pair<int, int> costRatio;  // cost(second) / cost(first) is reported
    std::function<AiWorkloadResult(const NpcCrowdLayout&, int agents)> run;
};

// Returns true so a file can register at start-up: `const bool registered = RegisterAiWorkload(...)`.
bool RegisterAiWorkload(AiWorkload workload);
const std::vector<AiWorkload>& AiWorkloads();
