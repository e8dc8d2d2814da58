/*
 * Turns a pass phrase and a text into one Base64 string that carries its own salt and IV, and back
 * again. Both directions derive the key from the pass phrase and the salt, then run Rijndael-256
 * in CBC mode over what follows the 64-byte header. Deciphering checks size, Base64, length,
 * padding and UTF-8 in that order, and the first check that fails supplies the error text.
 */
#include "platform/crypto/DocumentCipher.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael256.h"

#include <openssl/rand.h>

#include <vector>

namespace platform {

namespace {

std::optional<std::string> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

bool DocumentCipher::IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        // C0 and C1 are left out because they could only start overlong forms of ASCII. The masks
        // keep the payload bits of the lead byte, and n counts the continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        // The remaining size includes the lead byte, so E2 82 at the end has n = 2 against 2 bytes
        // left and is refused.
        if (n >= text.size() - i) return false;  // runs past the end
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses overlong forms, values past the Unicode range and surrogates: ED A0 80 decodes
        // to D800 and fails here.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::optional<std::string> DocumentCipher::Decipher(std::string_view text, std::string_view passPhrase, std::string* error) {
    if (text.size() > kMaxTextBytes)
        return Fail(error, "enciphered text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                               std::to_string(kMaxTextBytes));
    std::string why;
    auto bytes = Base64::Decode(text, &why);
    if (!bytes) return Fail(error, why);
    constexpr std::size_t kHeader = kSaltBytes + kIvBytes;
    // The smallest valid input is 96 bytes, since even an empty plain text is padded to one block.
    if (bytes->size() < kHeader + Rijndael256::kBlockBytes)
        return Fail(error, "enciphered text too short: " + std::to_string(bytes->size()) + " bytes");
    const std::span<const std::uint8_t> all(*bytes);
    auto key = Pbkdf2::HmacSha1(passPhrase, all.subspan(0, kSaltBytes), kIterations, Rijndael256::kKeyBytes);
    if (!key) return Fail(error, "key derivation failed");
    const Rijndael256 cipher(std::span<const std::uint8_t, Rijndael256::kKeyBytes>(key->data(), Rijndael256::kKeyBytes));
    auto plain = cipher.DecryptCbc(all.subspan(kHeader), all.subspan(kSaltBytes).first<kIvBytes>(), &why);
    if (!plain) return Fail(error, why);
    std::string out(plain->begin(), plain->end());
    // A wrong key passes the padding check about once in 256 tries, so this is the second barrier
    // against returning garbage.
    if (!IsUtf8(out)) return Fail(error, "deciphered text is not UTF-8 (wrong pass phrase?)");
    return out;
}

std::string DocumentCipher::Encipher(std::string_view plain, std::string_view passPhrase,
                                     std::span<const std::uint8_t, kSaltBytes> salt,
                                     std::span<const std::uint8_t, kIvBytes> iv) {
    auto key = Pbkdf2::HmacSha1(passPhrase, salt, kIterations, Rijndael256::kKeyBytes);
    // Empty can only mean failure, because a successful result encodes at least 96 bytes.
    if (!key) return {};
    const Rijndael256 cipher(std::span<const std::uint8_t, Rijndael256::kKeyBytes>(key->data(), Rijndael256::kKeyBytes));
    const auto* p = reinterpret_cast<const std::uint8_t*>(plain.data());
    std::vector<std::uint8_t> body = cipher.EncryptCbc(std::span<const std::uint8_t>(p, plain.size()), iv);
    std::vector<std::uint8_t> all(salt.begin(), salt.end());
    all.insert(all.end(), iv.begin(), iv.end());
    all.insert(all.end(), body.begin(), body.end());
    return Base64::Encode(all);
}

std::string DocumentCipher::Encipher(std::string_view plain, std::string_view passPhrase) {
    std::uint8_t salt[kSaltBytes], iv[kIvBytes];
    if (RAND_bytes(salt, sizeof salt) != 1 || RAND_bytes(iv, sizeof iv) != 1) return {};
    return Encipher(plain, passPhrase, std::span<const std::uint8_t, kSaltBytes>(salt), std::span<const std::uint8_t, kIvBytes>(iv));
}

}  // namespace platform
