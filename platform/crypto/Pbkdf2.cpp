/*
 * Derives key bytes from a pass phrase through OpenSSL, with nullopt for refused arguments or a
 * failed call.
 */
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

namespace platform {

std::optional<std::vector<std::uint8_t>> Pbkdf2::HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                                          int iterations, std::size_t length) {
    // Checked before the buffer is allocated; the upper bound also keeps the cast of length to int
    // in range.
    if (iterations <= 0 || length == 0 || length > (1u << 16)) return std::nullopt;
    std::vector<std::uint8_t> key(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length), key.data()) != 1)
        return std::nullopt;
    return key;
}

}  // namespace platform
