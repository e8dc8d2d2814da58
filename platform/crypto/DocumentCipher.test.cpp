/*
 * Checks the document format against stored fixtures in both directions, then checks that damaged
 * input, wrong pass phrases and malformed UTF-8 are refused. The fixtures tie the salt, IV and
 * cipher text layout to another implementation, which a round trip alone could not do.
 */
#include "platform/crypto/DocumentCipher.h"

#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using platform::DocumentCipher;

namespace {

constexpr const char* kPassPhrase = "Blk7-Ads!Cfg2026";

// Binary mode keeps the line ends as stored, which the exact comparisons need. A file that cannot
// be opened gives an empty string, so the test fails at its own checks.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(BLACKLINE_ADS_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cast wraps modulo 256; Counting(0, 1) gives 00, 01 up to 1f.
std::array<std::uint8_t, 32> Counting(std::uint8_t start, int step) {
    std::array<std::uint8_t, 32> a{};
    for (int i = 0; i < 32; ++i) a[i] = static_cast<std::uint8_t>(start + step * i);
    return a;
}

TEST(DocumentCipher, DeciphersTheDocumentsOfTheSecondImplementation) {
    for (const char* name : {"local", "block64"}) {
        std::string why;
        auto plain = DocumentCipher::Decipher(Fixture(std::string(name) + ".enc.txt"), kPassPhrase, &why);
        ASSERT_TRUE(plain) << name << ": " << why;
        EXPECT_EQ(*plain, Fixture(std::string(name) == "local" ? "local.xml" : "block64.txt")) << name;
    }
}

TEST(DocumentCipher, EnciphersExactlyAsTheSecondImplementation) {
    // Fixture salt 00 01 .. 1f and IV f0 e1 d2 .. (see the fixtures' README).
    const auto salt = Counting(0, 1);
    const std::array<std::uint8_t, 32> iv = {0xf0, 0xe1, 0xd2, 0xc3, 0xb4, 0xa5, 0x96, 0x87, 0x78, 0x69, 0x5a, 0x4b, 0x3c, 0x2d, 0x1e, 0x0f,
                                             0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    // Line breaks at the end of the stored file are not part of the enciphered text and would
    // spoil the exact comparison.
    std::string expected = Fixture("block64.enc.txt");
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r')) expected.pop_back();
    EXPECT_EQ(DocumentCipher::Encipher(Fixture("block64.txt"), kPassPhrase, salt, iv), expected);
}

TEST(DocumentCipher, EveryDamageIsAnErrorWithItsReason) {
    const std::string good = DocumentCipher::Encipher("<root><IDs NativePopupCount=\"0\"/></root>", kPassPhrase);
    ASSERT_FALSE(good.empty());
    auto bytes = *platform::Base64::Decode(good);
    auto reencode = [](std::vector<std::uint8_t> b) { return platform::Base64::Encode(b); };
    auto truncated = bytes;
    truncated.resize(bytes.size() - 5);
    auto headerOnly = bytes;
    // 64 bytes are just the salt and the IV, with no cipher block after them.
    headerOnly.resize(64);
    auto badPadding = bytes;
    // The 40-character document gets 24 bytes of padding, so the last plain byte is 0x18. Flipping
    // 0x40 in the cipher block before it makes that 0x58, or 88, which is more than a block.
    badPadding[bytes.size() - 33] ^= 0x40;  // last plain byte, through CBC

    const struct { std::string text; std::string pass; const char* reason; } cases[] = {
        {"this is <html> not base64", kPassPhrase, "not Base64"},
        {"", kPassPhrase, "too short"},
        {reencode(headerOnly), kPassPhrase, "too short"},
        {reencode(truncated), kPassPhrase, "whole number"},
        {reencode(badPadding), kPassPhrase, "bad padding"},
        {good, "wrong-pass-phrase", ""},
        {std::string(DocumentCipher::kMaxTextBytes + 1, 'A'), kPassPhrase, "over the limit"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(DocumentCipher::Decipher(c.text, c.pass, &why)) << c.reason;
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

TEST(DocumentCipher, WrongPassPhrasesNeverGiveText) {
    const std::string text = Fixture("local.enc.txt");
    // With roughly one chance in 256 per guess of valid padding, a guess may get past that check
    // and must then fail as UTF-8.
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(DocumentCipher::Decipher(text, "guess-" + std::to_string(i))) << i;
}

TEST(DocumentCipher, Utf8CheckRefusesMalformedSequences) {
    EXPECT_TRUE(DocumentCipher::IsUtf8("plain ascii, caf\xc3\xa9, \xe2\x82\xac, \xf0\x9f\x8e\xaf"));
    // In order: cut short, overlong, cut short, a surrogate, beyond the Unicode range, a byte that
    // is never a lead, and a stray continuation byte.
    for (const char* bad : {"\xc3", "\xc0\xaf", "\xe2\x82", "\xed\xa0\x80", "\xf5\x80\x80\x80", "\xff", "a\x80"})
        EXPECT_FALSE(DocumentCipher::IsUtf8(bad)) << bad;
}

}  // namespace
