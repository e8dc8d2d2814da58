#pragma once
// Rijndael with a 256-bit block and a 256-bit key (14 rounds), in CBC mode with PKCS#7 padding.
// AES fixes the block at 128 bits, so no maintained library offers this variant; the ad documents
// use it. Table-driven, so not hardened against cache-timing attacks: it guards configuration
// documents, not secrets of the player.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Rijndael256 {
public:
    static constexpr std::size_t kBlockBytes = 32;
    static constexpr std::size_t kKeyBytes = 32;
    using Block = std::array<std::uint8_t, kBlockBytes>;

    explicit Rijndael256(std::span<const std::uint8_t, kKeyBytes> key);

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    // Pads with PKCS#7 (a whole block when the input is already a multiple) and chains from `iv`.
    std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t> plain, std::span<const std::uint8_t, kBlockBytes> iv) const;
    // Nullopt with *error for an empty input, one that is not whole blocks, or bad padding. The
    // padding is checked without branching on its bytes.
    std::optional<std::vector<std::uint8_t>> DecryptCbc(std::span<const std::uint8_t> cipher,
                                                        std::span<const std::uint8_t, kBlockBytes> iv,
                                                        std::string* error = nullptr) const;

    // Length of valid PKCS#7 padding at the end of one final block, or 0 when it is not valid.
    // Runs in the same time whatever the bytes are.
    static std::size_t PaddingLength(std::span<const std::uint8_t, kBlockBytes> lastBlock);

private:
    static constexpr int kRounds = 14;
    static constexpr int kColumns = 8;
    std::array<std::uint8_t, kBlockBytes*(kRounds + 1)> roundKeys_{};
};

}  // namespace platform
