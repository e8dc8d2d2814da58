#pragma once
// The one seeded random source of the process. Headless runs seed it from --seed so they repeat.
#include <cstdint>

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform float in [a, b]; both ends can come out. a > b is allowed (the range is swapped).
    static float Range(float a, float b);
    // Uniform int in [a, b): the upper end is excluded; returns a when b <= a.
    static int Range(int a, int b);
    // Uniform float in [0, 1].
    static float Value();
};

} // namespace platform
