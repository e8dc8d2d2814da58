/*
 * These tests pin down the Base64 codec: fixed vectors in both directions, the whitespace that
 * decoding skips, and the input that it must refuse with a reason.
 */
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::Base64;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, RoundTripsTheStandardVectors) {
    using namespace std::string_literals;
    const struct { std::string plain; std::string text; } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x00?"s, "//4APw=="}};
    for (const auto& c : cases) {
        const std::string& plain = c.plain;
        EXPECT_EQ(Base64::Encode(Bytes(plain)), c.text);
        auto back = Base64::Decode(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, Bytes(plain)) << c.text;
    }
}

TEST(Base64, SkipsLineBreaksAndBlanksBetweenGroups) {
    auto d = Base64::Decode("Zm9v\r\nYmFy\n  ");
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, Bytes("foobar"));
}

TEST(Base64, RefusesTextThatIsNotBase64) {
    // The bad texts cover an unfinished group, foreign characters, padding in the wrong place and
    // data after padding.
    for (const char* bad : {"Zm9", "Zm9v!", "Zm=v", "Z===", "Zg==Zg==", "<html>site</html>", "Zm9v\x01", "Zg=\xc3\xa9"}) {
        std::string why;
        EXPECT_FALSE(Base64::Decode(bad, &why)) << bad;
        EXPECT_NE(why.find("not Base64"), std::string::npos) << bad;
    }
    // The length 9 keeps the NUL in the string; built from the bare literal it would end after
    // "Zm9v", which is valid.
    const std::string withNul("Zm9v\0Zm9v", 9);
    EXPECT_FALSE(Base64::Decode(withNul));
}

}  // namespace
