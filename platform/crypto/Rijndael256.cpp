/*
 * Implements the Rijndael block cipher on 32-byte blocks, with CBC chaining and padding on top.
 * The lookup tables are computed at compile time from the field arithmetic. The constructor
 * expands the key once into 15 round keys, and the const block methods then only read them.
 * EncryptCbc pads and chains through EncryptBlock; DecryptCbc reverses that and lets PaddingLength
 * decide whether the result is accepted.
 */
#include "platform/crypto/Rijndael256.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 256> MakeSbox() {
    std::array<std::uint8_t, 256> s{};
    // Multiplicative inverse in GF(2^8) followed by the affine map.
    std::uint8_t p = 1, q = 1;
    // Each pass multiplies p by 3 and divides q by 3, so q stays the inverse of p. Powers of 3
    // reach all 255 nonzero values before p returns to 1. The first pass gives p = 0x03 and q =
    // 0xF6, hence s[0x03] = 0x7B.
    do {
        p = static_cast<std::uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1B : 0));
        q ^= static_cast<std::uint8_t>(q << 1);
        q ^= static_cast<std::uint8_t>(q << 2);
        q ^= static_cast<std::uint8_t>(q << 4);
        if (q & 0x80) q ^= 0x09;
        auto rotl = [](std::uint8_t x, int k) { return static_cast<std::uint8_t>((x << k) | (x >> (8 - k))); };
        s[p] = static_cast<std::uint8_t>(q ^ rotl(q, 1) ^ rotl(q, 2) ^ rotl(q, 3) ^ rotl(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the loop never reaches it; the affine map of 0 is 0x63.
    s[0] = 0x63;
    return s;
}
constexpr std::array<std::uint8_t, 256> kSbox = MakeSbox();
constexpr std::array<std::uint8_t, 256> MakeInvSbox() {
    std::array<std::uint8_t, 256> inv{};
    for (int i = 0; i < 256; ++i) inv[kSbox[i]] = static_cast<std::uint8_t>(i);
    return inv;
}
constexpr std::array<std::uint8_t, 256> kInvSbox = MakeInvSbox();

// Doubles in GF(2^8): a bit shifted out at the top is folded back with 0x1B, so 0x80 becomes 0x1B.
constexpr std::uint8_t Xtime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }
// Adds up the doublings of a selected by the bits of b, where addition is XOR: Mul(0x80, 3) is
// 0x80 ^ 0x1B = 0x9B.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return r;
}
// Products by the column-mixing factors, looked up instead of multiplied.
constexpr std::array<std::uint8_t, 256> MulTable(std::uint8_t factor) {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = Mul(static_cast<std::uint8_t>(i), factor);
    return t;
}
constexpr auto kMul2 = MulTable(2), kMul3 = MulTable(3), kMul9 = MulTable(9), kMul11 = MulTable(11),
               kMul13 = MulTable(13), kMul14 = MulTable(14);

// Row shifts of the 256-bit block: rows 1, 2, 3 move left by 1, 3 and 4 columns.
constexpr int kShift[4] = {0, 1, 3, 4};
constexpr int kCols = 8;

// The state is kept as the block's bytes: byte r + 4c is row r of column c.
void AddRoundKey(std::uint8_t* s, const std::uint8_t* k) {
    for (std::size_t i = 0; i < Rijndael256::kBlockBytes; ++i) s[i] ^= k[i];
}
void SubBytes(std::uint8_t* s, const std::array<std::uint8_t, 256>& box) {
    for (std::size_t i = 0; i < Rijndael256::kBlockBytes; ++i) s[i] = box[s[i]];
}
void ShiftRows(std::uint8_t* s, bool inverse) {
    std::uint8_t t[Rijndael256::kBlockBytes];
    // The copy is needed because each row is rewritten in place and would otherwise read bytes
    // already moved.
    std::memcpy(t, s, sizeof t);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < kCols; ++c) {
            // Adding kCols keeps the inverse index from going negative: row 3, column 0 reads
            // column (0 - 4 + 8) % 8 = 4.
            const int from = inverse ? (c - kShift[r] + kCols) % kCols : (c + kShift[r]) % kCols;
            s[r + 4 * c] = t[r + 4 * from];
        }
}
void MixColumns(std::uint8_t* s, bool inverse) {
    for (int c = 0; c < kCols; ++c) {
        std::uint8_t* col = s + 4 * c;
        // All four inputs are saved first, since every output byte depends on the whole old
        // column.
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        if (!inverse) {
            col[0] = static_cast<std::uint8_t>(kMul2[a0] ^ kMul3[a1] ^ a2 ^ a3);
            col[1] = static_cast<std::uint8_t>(a0 ^ kMul2[a1] ^ kMul3[a2] ^ a3);
            col[2] = static_cast<std::uint8_t>(a0 ^ a1 ^ kMul2[a2] ^ kMul3[a3]);
            col[3] = static_cast<std::uint8_t>(kMul3[a0] ^ a1 ^ a2 ^ kMul2[a3]);
        } else {
            col[0] = static_cast<std::uint8_t>(kMul14[a0] ^ kMul11[a1] ^ kMul13[a2] ^ kMul9[a3]);
            col[1] = static_cast<std::uint8_t>(kMul9[a0] ^ kMul14[a1] ^ kMul11[a2] ^ kMul13[a3]);
            col[2] = static_cast<std::uint8_t>(kMul13[a0] ^ kMul9[a1] ^ kMul14[a2] ^ kMul11[a3]);
            col[3] = static_cast<std::uint8_t>(kMul11[a0] ^ kMul13[a1] ^ kMul9[a2] ^ kMul14[a3]);
        }
    }
}

}  // namespace

// Each new word is the word 8 places back XORed with the previous word, which is transformed first
// at every fourth position. The 120 words fill the 480 bytes of roundKeys_ exactly.
Rijndael256::Rijndael256(std::span<const std::uint8_t, kKeyBytes> key) {
    // Key schedule in 4-byte words: 8 words of key, 120 words in all (Nk = 8).
    constexpr int kKeyWords = 8;
    constexpr int kWords = kColumns * (kRounds + 1);
    std::memcpy(roundKeys_.data(), key.data(), kKeyBytes);
    std::uint8_t rcon = 1;
    for (int i = kKeyWords; i < kWords; ++i) {
        std::uint8_t t[4];
        std::memcpy(t, &roundKeys_[4 * (i - 1)], 4);
        if (i % kKeyWords == 0) {
            // t[0] is overwritten on the next line, but the rotation still needs its old value for
            // t[3].
            const std::uint8_t first = t[0];
            t[0] = static_cast<std::uint8_t>(kSbox[t[1]] ^ rcon);
            t[1] = kSbox[t[2]];
            t[2] = kSbox[t[3]];
            t[3] = kSbox[first];
            // The constant is used 14 times, so it outgrows a byte: after 0x80 the ninth use, at i
            // = 72, takes 0x1B.
            rcon = Xtime(rcon);
        } else if (i % kKeyWords == 4) {
            for (auto& b : t) b = kSbox[b];
        }
        for (int j = 0; j < 4; ++j) roundKeys_[4 * i + j] = static_cast<std::uint8_t>(roundKeys_[4 * (i - kKeyWords) + j] ^ t[j]);
    }
}

void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint8_t s[kBlockBytes];
    // Working on a copy lets in and out be the same buffer, which EncryptCbc relies on.
    std::memcpy(s, in, kBlockBytes);
    AddRoundKey(s, &roundKeys_[0]);
    for (int round = 1; round <= kRounds; ++round) {
        SubBytes(s, kSbox);
        ShiftRows(s, false);
        // The last round has no column mixing, and DecryptBlock skips its inverse at the matching
        // place.
        if (round != kRounds) MixColumns(s, false);
        AddRoundKey(s, &roundKeys_[kBlockBytes * round]);
    }
    std::memcpy(out, s, kBlockBytes);
}

// Undoes the rounds from the last key back to the first. The key must come off before the inverse
// mixing, because encryption mixed the columns before adding it.
void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint8_t s[kBlockBytes];
    std::memcpy(s, in, kBlockBytes);
    AddRoundKey(s, &roundKeys_[kBlockBytes * kRounds]);
    for (int round = kRounds - 1; round >= 0; --round) {
        ShiftRows(s, true);
        SubBytes(s, kInvSbox);
        AddRoundKey(s, &roundKeys_[kBlockBytes * round]);
        if (round != 0) MixColumns(s, true);
    }
    std::memcpy(out, s, kBlockBytes);
}

std::vector<std::uint8_t> Rijndael256::EncryptCbc(std::span<const std::uint8_t> plain,
                                                  std::span<const std::uint8_t, kBlockBytes> iv) const {
    // Always 1 to 32: 40 bytes get 24 more, and 32 bytes get a full 32, so the padding can always
    // be told from the text.
    const std::size_t pad = kBlockBytes - plain.size() % kBlockBytes;
    std::vector<std::uint8_t> data(plain.begin(), plain.end());
    data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
    std::uint8_t chain[kBlockBytes];
    std::memcpy(chain, iv.data(), kBlockBytes);
    for (std::size_t off = 0; off < data.size(); off += kBlockBytes) {
        for (std::size_t i = 0; i < kBlockBytes; ++i) data[off + i] ^= chain[i];
        EncryptBlock(&data[off], &data[off]);
        // Encryption runs in place, so the next block chains from the cipher text just written
        // here.
        std::memcpy(chain, &data[off], kBlockBytes);
    }
    return data;
}

std::size_t Rijndael256::PaddingLength(std::span<const std::uint8_t, kBlockBytes> last) {
    // For pad 0 the subtraction below wraps to a huge number, so one comparison rejects both 0 and
    // values above 32.
    const unsigned pad = last[kBlockBytes - 1];
    // good stays all ones while every byte checked so far is right; no branch depends on the data.
    unsigned good = 0u - static_cast<unsigned>((pad - 1u) < kBlockBytes);  // 1 <= pad <= 32
    for (std::size_t i = 0; i < kBlockBytes; ++i) {
        // Marks the last pad bytes: with pad = 4, 32 - i <= 4 holds from i = 28 on.
        const unsigned inPad = 0u - static_cast<unsigned>(kBlockBytes - i <= pad);
        const unsigned differs = 0u - static_cast<unsigned>((last[i] ^ pad) != 0u);
        good &= ~(inPad & differs);
    }
    // good is either all ones or zero here, which yields pad itself or 0.
    return static_cast<std::size_t>(pad & good);
}

std::optional<std::vector<std::uint8_t>> Rijndael256::DecryptCbc(std::span<const std::uint8_t> cipher,
                                                                 std::span<const std::uint8_t, kBlockBytes> iv,
                                                                 std::string* error) const {
    auto fail = [error](const char* why) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (cipher.empty()) return fail("no cipher text");
    if (cipher.size() % kBlockBytes != 0) return fail("cipher text is not a whole number of 32-byte blocks");
    std::vector<std::uint8_t> plain(cipher.size());
    // Pointing into the input is enough, since the plain text goes to its own buffer and the
    // cipher blocks stay intact.
    const std::uint8_t* chain = iv.data();
    for (std::size_t off = 0; off < cipher.size(); off += kBlockBytes) {
        DecryptBlock(&cipher[off], &plain[off]);
        for (std::size_t i = 0; i < kBlockBytes; ++i) plain[off + i] ^= chain[i];
        chain = &cipher[off];
    }
    // The size checks above guarantee that a whole last block exists for this span.
    const std::size_t pad = PaddingLength(std::span<const std::uint8_t, kBlockBytes>(plain.data() + plain.size() - kBlockBytes, kBlockBytes));
    if (pad == 0) return fail("bad padding (wrong pass phrase or damaged text)");
    // A block of nothing but padding leaves an empty vector, which is a success and differs from
    // nullopt.
    plain.resize(plain.size() - pad);
    return plain;
}

}  // namespace platform
