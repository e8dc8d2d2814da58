/*
 * Draws all values from one shared engine, so the order of calls decides what each returns after a
 * seed.
 */
#include "platform/core/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(12345);
    return engine;
}
} // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

float Random::Value() {
    // 24 bits of mantissa; dividing by 2^24 - 1 lets both 0 and 1 come out.
    const std::uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Both ends are inclusive: 500 to 1500 gives 0 to 999. The early return above keeps span - 1
    // from wrapping.
    std::uniform_int_distribution<std::uint64_t> dist(0, span - 1);
    return static_cast<int>(a + static_cast<std::int64_t>(dist(Engine())));
}

} // namespace platform
