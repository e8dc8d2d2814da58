#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/Image.h"

namespace platform {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

// A picture the renderer can sample. Owns its pixels on the CPU; the renderer uploads on first use
// and again after every SetImage.
class Texture {
public:
    explicit Texture(Image image, TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Repeat);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From a PNG/JPEG file or bytes in memory; nullptr and *error on bad or oversized input.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr,
                                         const ImageLimits& limits = {});
    static std::shared_ptr<Texture> FromMemory(std::span<const std::uint8_t> encoded, std::string* error = nullptr,
                                               const ImageLimits& limits = {});
    // A 1x1 white texture, shared.
    static std::shared_ptr<Texture> White();

    const Image& GetImage() const { return image; }
    void SetImage(Image img);
    int Width() const { return image.Width(); }
    int Height() const { return image.Height(); }
    TextureFilter Filter() const { return filter; }
    TextureWrap Wrap() const { return wrap; }
    std::uint64_t Id() const { return id; }
    std::uint32_t Revision() const { return revision; }

private:
    Image image;
    TextureFilter filter;
    TextureWrap wrap;
    std::uint64_t id;
    std::uint32_t revision = 1;
};

} // namespace platform
