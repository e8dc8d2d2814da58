/*
 * Times dependent loads by following pointers around a ring of nodes that fills the requested
 * number of bytes. MeasureMemoryLatency runs one independent chase per size, in the order given,
 * and FormatMemoryLatency joins the results into one line.
 */
#include "MemoryLatency.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>

namespace {

struct alignas(64) Node {
    Node* next;
};

double Chase(std::size_t bytes) {
    // At least two nodes, so the shuffle below can skip the first element; 1 MiB gives 16,384
    // nodes.
    const std::size_t count = std::max<std::size_t>(bytes / sizeof(Node), 2);
    std::vector<Node> nodes(count);
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A random cycle defeats the hardware prefetchers: every load waits for the one before it.
    std::shuffle(order.begin() + 1, order.end(), std::mt19937(12345));
    // Links the shuffled order into one closed ring, so no chase gets stuck in a shorter loop:
    // order 0, 3, 1, 2 links 0 to 3 to 1 to 2 and back to 0.
    for (std::size_t i = 0; i < count; ++i) nodes[order[i]].next = &nodes[order[(i + 1) % count]];
    Node* p = &nodes[order[0]];
    for (std::size_t i = 0; i < count; ++i) p = p->next;
    constexpr std::size_t kLoads = 2'000'000;
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < kLoads; ++i) p = p->next;
    const auto t1 = std::chrono::steady_clock::now();
    // Keeps the chain alive: the compiler may not drop loads whose result is used.
    if (p == nullptr) std::puts("");
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / double(kLoads);
}

} // namespace

std::vector<MemoryLatencyPoint> MeasureMemoryLatency(const std::vector<std::size_t>& sizes) {
    std::vector<MemoryLatencyPoint> points;
    points.reserve(sizes.size());
    for (std::size_t bytes : sizes) points.push_back({bytes, Chase(bytes)});
    return points;
}

std::string FormatMemoryLatency(const std::vector<MemoryLatencyPoint>& points) {
    std::string out;
    for (const MemoryLatencyPoint& p : points) {
        char item[64];
        std::snprintf(item, sizeof item, "%s%g MiB %.1f ns", out.empty() ? "" : " | ",
                      double(p.bytes) / double(1 << 20), p.nsPerLoad);
        out += item;
    }
    return out;
}
