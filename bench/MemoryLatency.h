#pragma once
// How long one dependent load takes when the data it chases spans a given number of bytes: the
// cache sizes this machine gives a benchmark at the moment it runs. On a shared host they move with
// the neighbours' load, and a workload whose per-frame data crosses one of them scales with it.
#include <cstddef>
#include <string>
#include <vector>

struct MemoryLatencyPoint {
    std::size_t bytes = 0;
    double nsPerLoad = 0;
};

// One chase per size over a random cycle of 64-byte nodes, after a pass that warms it.
std::vector<MemoryLatencyPoint> MeasureMemoryLatency(const std::vector<std::size_t>& sizes);
// "0.5 MiB 5.1 ns | 1 MiB 15.8 ns | ..."
std::string FormatMemoryLatency(const std::vector<MemoryLatencyPoint>& points);
