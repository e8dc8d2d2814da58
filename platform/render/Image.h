#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Color.h"

namespace platform {

// Bounds applied before any pixel memory is allocated, so a hostile file cannot exhaust memory.
struct ImageLimits {
    std::size_t maxFileBytes = 32u << 20; // encoded size, bytes
    int maxSide = 8192;                   // pixels per side
    std::size_t maxPixels = 16u << 20;    // width * height
};

// An 8-bit RGBA picture, rows top to bottom, tightly packed (4 * width bytes per row).
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    std::vector<std::uint8_t>& Pixels() { return pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::uint32_t PixelRgba8(int x, int y) const; // 0xAABBGGRR; (0,0) is top-left
    void SetPixel(int x, int y, Color c);

    // Decodes PNG or JPEG (told apart by their signatures). On failure returns nullopt and a
    // message in *error (when given).
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                       const ImageLimits& limits = {});
    static std::optional<Image> Load(const std::string& path, std::string* error = nullptr,
                                     const ImageLimits& limits = {});
    // Wraps raw RGBA8 pixels (size must be 4 * width * height).
    static std::optional<Image> FromRgba8(int width, int height, std::span<const std::uint8_t> rgba,
                                          std::string* error = nullptr);

    std::vector<std::uint8_t> EncodePng() const; // empty on failure
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    void FlipVertically();

    // Share of pixels whose channels differ by more than channelTolerance (0..255); 1 when sizes differ.
    static double DifferingFraction(const Image& a, const Image& b, int channelTolerance);

private:
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace platform
