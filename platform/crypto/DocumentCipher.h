#pragma once
// The enciphered text form of the ad configuration documents and the privacy text:
//   Base64( salt (32 bytes) || IV (32 bytes) || cipher text )
// cipher: Rijndael-256 CBC with PKCS#7 padding; key: PBKDF2-HMAC-SHA1(pass phrase, salt, 1000
// iterations, 32 bytes); plain text: UTF-8.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class DocumentCipher {
public:
    static constexpr std::size_t kSaltBytes = 32;
    static constexpr std::size_t kIvBytes = 32;
    static constexpr int kIterations = 1000;
    // Bigger enciphered texts are refused before they are decoded.
    static constexpr std::size_t kMaxTextBytes = 4u << 20;

    // The plain text, or nullopt with *error: not Base64, too short, not whole blocks, bad padding
    // (which a wrong pass phrase gives almost always), or a plain text that is not UTF-8.
    static std::optional<std::string> Decipher(std::string_view text, std::string_view passPhrase,
                                               std::string* error = nullptr);

    // Base64 text of the document. Salt and IV must be fresh random bytes for real documents.
    static std::string Encipher(std::string_view plain, std::string_view passPhrase,
                                std::span<const std::uint8_t, kSaltBytes> salt,
                                std::span<const std::uint8_t, kIvBytes> iv);
    // The same with salt and IV from the system's random source; empty if it fails.
    static std::string Encipher(std::string_view plain, std::string_view passPhrase);

    static bool IsUtf8(std::string_view text);
};

}  // namespace platform
