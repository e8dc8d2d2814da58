/*
 * Tests the cipher from the single block up to CBC with padding. Stored vectors fix the block
 * results in both directions, and further tests cover padding lengths, malformed padding and
 * damaged input. Where the build provides mcrypt, random inputs are also compared with its CBC
 * output.
 */
#include "platform/crypto/Rijndael256.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#ifdef BLACKLINE_HAVE_MCRYPT
#include <mcrypt.h>
#endif

using platform::Rijndael256;

namespace {

// Reads two digits at a time and drops an odd one at the end; std::stoi throws if a pair does not
// start with a hex digit.
std::vector<std::uint8_t> Hex(const std::string& h) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
    return out;
}

// One known answer for a single block, filled in step by step while the file is read.
struct Vector {
    std::vector<std::uint8_t> key, plain, cipher;
};

// The vectors file made with a second implementation: key=, plain=, cipher= lines per vector.
std::vector<Vector> ReadVectors() {
    std::ifstream in(std::string(BLACKLINE_ADS_FIXTURES) + "/rijndael256-ecb-vectors.txt");
    std::vector<Vector> out;
    std::string line;
    while (std::getline(in, line)) {
        // A key line opens a new vector and the other two fill in the latest one, so they are
        // ignored before the first key.
        if (line.rfind("key=", 0) == 0) out.push_back({Hex(line.substr(4)), {}, {}});
        else if (line.rfind("plain=", 0) == 0 && !out.empty()) out.back().plain = Hex(line.substr(6));
        else if (line.rfind("cipher=", 0) == 0 && !out.empty()) out.back().cipher = Hex(line.substr(7));
    }
    return out;
}

// The vector must hold at least 32 bytes, because the fixed-size span is built from the bare
// pointer without a check.
Rijndael256 Make(const std::vector<std::uint8_t>& key) {
    return Rijndael256(std::span<const std::uint8_t, 32>(key.data(), 32));
}
// The span only points into the vector, which must outlive its use.
std::span<const std::uint8_t, 32> Iv(const std::vector<std::uint8_t>& iv) { return std::span<const std::uint8_t, 32>(iv.data(), 32); }

TEST(Rijndael256, MatchesTheReferenceBlockVectorsBothWays) {
    const auto vectors = ReadVectors();
    // Also catches a missing vectors file, which would otherwise leave the loop with nothing to
    // test.
    ASSERT_EQ(vectors.size(), 3u);
    for (const Vector& v : vectors) {
        ASSERT_EQ(v.key.size(), 32u);
        const Rijndael256 c = Make(v.key);
        std::uint8_t out[32], back[32];
        c.EncryptBlock(v.plain.data(), out);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + 32), v.cipher);
        c.DecryptBlock(v.cipher.data(), back);
        EXPECT_EQ(std::vector<std::uint8_t>(back, back + 32), v.plain);
    }
}

TEST(Rijndael256, CbcPadsEveryLengthAndRoundTrips) {
    const std::vector<std::uint8_t> key(32, 7), iv(32, 9);
    const Rijndael256 c = Make(key);
    // The lengths sit on and around block boundaries, where the amount of padding jumps between 1
    // and 32.
    for (std::size_t n : {0u, 1u, 31u, 32u, 33u, 64u, 100u}) {
        std::vector<std::uint8_t> plain(n);
        for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 13);
        auto enc = c.EncryptCbc(plain, Iv(iv));
        // For n = 100 this is (3 + 1) * 32 = 128.
        EXPECT_EQ(enc.size(), (n / 32 + 1) * 32) << n;  // a whole block of padding on a multiple
        auto dec = c.DecryptCbc(enc, Iv(iv));
        ASSERT_TRUE(dec) << n;
        EXPECT_EQ(*dec, plain) << n;
    }
}

TEST(Rijndael256, PaddingCheckAcceptsOnlyWellFormedPadding) {
    const struct { std::size_t fillFrom; std::uint8_t value; std::size_t expect; } cases[] = {
        {31, 1, 1}, {0, 32, 32}, {16, 16, 16}, {28, 4, 4},
        {31, 0, 0},   // zero is never padding
        {31, 33, 0},  // more than a block
        {31, 2, 0},   // claims two bytes, only one carries it
    };
    for (const auto& c : cases) {
        std::array<std::uint8_t, 32> block{};
        // The filler 0xAA must differ from every padding value tried, so that a byte outside the
        // intended run cannot count as padding.
        block.fill(0xAA);
        for (std::size_t i = c.fillFrom; i < 32; ++i) block[i] = c.value;
        EXPECT_EQ(Rijndael256::PaddingLength(block), c.expect) << int(c.value) << " from " << c.fillFrom;
    }
}

TEST(Rijndael256, DecryptRefusesDamagedInputWithAReason) {
    const std::vector<std::uint8_t> key(32, 1), iv(32, 2);
    const Rijndael256 c = Make(key);
    // 40 bytes take 24 of padding, which makes two cipher blocks.
    auto enc = c.EncryptCbc(std::vector<std::uint8_t>(40, 'x'), Iv(iv));
    std::string why;
    EXPECT_FALSE(c.DecryptCbc({}, Iv(iv), &why));
    EXPECT_EQ(why, "no cipher text");
    // 63 bytes are not whole blocks, so this is refused before anything is decrypted.
    EXPECT_FALSE(c.DecryptCbc(std::span(enc).first(enc.size() - 1), Iv(iv), &why));
    EXPECT_NE(why.find("whole number"), std::string::npos);
    auto damaged = enc;
    // This is the last byte of the first cipher block. Its change carries over to the padding byte
    // 0x18, which becomes 0x4D, or 77, and is out of range.
    damaged[damaged.size() - 33] ^= 0x55;  // flips the last plain byte: the padding
    EXPECT_FALSE(c.DecryptCbc(damaged, Iv(iv), &why));
    EXPECT_NE(why.find("bad padding"), std::string::npos);
}

#ifdef BLACKLINE_HAVE_MCRYPT
TEST(Rijndael256, AgreesWithMcryptOnRandomKeysAndTexts) {
    // The fixed seed gives the same keys and texts on every run, so a failure can be repeated.
    std::mt19937 rng(2026);
    for (int round = 0; round < 20; ++round) {
        // One to four whole blocks, since mcrypt takes no partial block in CBC mode.
        std::vector<std::uint8_t> key(32), iv(32), plain(32 * (1 + round % 4));
        for (auto* v : {&key, &iv, &plain})
            for (auto& b : *v) b = static_cast<std::uint8_t>(rng());
        MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        ASSERT_TRUE(td != MCRYPT_FAILED);
        ASSERT_EQ(mcrypt_generic_init(td, key.data(), 32, iv.data()), 0);
        std::vector<std::uint8_t> theirs = plain;
        // Encrypts in place, which is why the plain text was copied first.
        mcrypt_generic(td, theirs.data(), static_cast<int>(theirs.size()));
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        // Ours pads; mcrypt does not: the cipher text of the whole blocks must agree.
        auto ours = Make(key).EncryptCbc(plain, Iv(iv));
        // The texts are whole blocks, so the padding adds exactly one more.
        ASSERT_EQ(ours.size(), plain.size() + 32);
        EXPECT_EQ(std::vector<std::uint8_t>(ours.begin(), ours.begin() + static_cast<long>(plain.size())), theirs) << round;
    }
}
#endif

}  // namespace
