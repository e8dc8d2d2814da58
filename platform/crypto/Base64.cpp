/*
 * Converts bytes to Base64 and back with OpenSSL's block functions. Decode first copies the text
 * without blanks and checks alphabet, padding and length itself, so its messages can name the
 * offset of a bad character. Then OpenSSL decodes whole groups of four, and the bytes that stand
 * for padding are cut off.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

namespace platform {

namespace {

bool IsAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<std::vector<std::uint8_t>> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Four characters per started group of three: 4 bytes give 8. The terminating null that
    // OpenSSL adds lands on the string's own.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return out;
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text, std::string* error) {
    std::string clean;
    clean.reserve(text.size());
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsBlank(c)) continue;
        if (c == '=') {
            ++padding;
        } else if (!IsAlphabet(c)) {
            return Fail(error, "not Base64: byte " + std::to_string(c) + " at offset " + std::to_string(i));
        } else if (padding > 0) {
            return Fail(error, "not Base64: text after the padding at offset " + std::to_string(i));
        }
        // Padding stays in, since the block decoder wants full groups.
        clean.push_back(static_cast<char>(c));
    }
    if (clean.size() % 4 != 0) return Fail(error, "not Base64: " + std::to_string(clean.size()) + " characters is not a multiple of 4");
    if (padding > 2) return Fail(error, "not Base64: too much padding");
    std::vector<std::uint8_t> out(clean.size() / 4 * 3);
    // Empty or blank text decodes to no bytes, not to an error.
    if (clean.empty()) return out;
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0 || static_cast<std::size_t>(n) < padding) return Fail(error, "not Base64");
    // OpenSSL counts padding as zero bytes: TQ== yields 3, minus 2 leaves one.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

}  // namespace platform
