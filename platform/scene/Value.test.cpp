#include "platform/scene/Value.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

// Tokens a script may write into an int field: whole numbers too large for an int parse as floats
// and must read as "not an int" rather than wrap or trap.
TEST(ValueTest, AsIntOfParsedTokens) {
    struct Case { const char* token; std::optional<int> expected; };
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"4.0", 4},
        {"4.5", std::nullopt},
        {"445244522424", std::nullopt},
        {"-445244522424", std::nullopt},
        {"1e12", std::nullopt},
        {"true", 1},
        {"(1, 2, 3)", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Value::Parse(c.token).AsInt(), c.expected) << c.token;
}

TEST(ValueTest, AsIntOfFloatsOutsideTheIntRange) {
    for (float f : {3.0e9f, -3.0e9f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(Value(f).AsInt()) << f;
    EXPECT_EQ(Value(1.0e9f).AsInt(), 1000000000);
}

} // namespace
} // namespace platform
