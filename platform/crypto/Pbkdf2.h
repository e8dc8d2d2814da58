#pragma once
// PBKDF2 with HMAC-SHA1 (RFC 8018), the key derivation of the ad documents.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Pbkdf2 {
public:
    // `length` bytes of key; nullopt when the library refuses (zero iterations or length).
    static std::optional<std::vector<std::uint8_t>> HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                                             int iterations, std::size_t length);
};

}  // namespace platform
