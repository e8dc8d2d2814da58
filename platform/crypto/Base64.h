#pragma once
// Strict Base64 (RFC 4648 alphabet, "=" padding). Blanks and line breaks between characters are
// skipped; anything else outside the alphabet, a length that is not a whole number of 4-character
// groups, or padding in the middle is an error.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // Nullopt and *error (when given) for text that is not Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace platform
