/*
 * Keeps a picture's pixels on the CPU under an id, with a revision that grows on each replacement.
 * An empty image becomes one white pixel, so width and height stay at least 1.
 */
#include "platform/render/Texture.h"

#include "platform/render/internal/GpuResources.h"

namespace platform {

Texture::Texture(Image img, TextureFilter f, TextureWrap w)
    : image(std::move(img)), filter(f), wrap(w), id(GpuResources::NextId()) {
    if (image.Empty()) image = Image(1, 1, Color::White());
}

Texture::~Texture() { GpuResources::Released(id); }

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error, const ImageLimits& limits) {
    auto img = Image::Load(path, error, limits);
    if (!img) return nullptr;
    return std::make_shared<Texture>(std::move(*img));
}

std::shared_ptr<Texture> Texture::FromMemory(std::span<const std::uint8_t> encoded, std::string* error,
                                             const ImageLimits& limits) {
    auto img = Image::Decode(encoded, error, limits);
    if (!img) return nullptr;
    return std::make_shared<Texture>(std::move(*img));
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = std::make_shared<Texture>(Image(1, 1, Color::White()));
    return white;
}

// Keeps the id and raises only the revision, which is how holders of an earlier upload can tell
// that it is stale.
void Texture::SetImage(Image img) {
    image = img.Empty() ? Image(1, 1, Color::White()) : std::move(img);
    ++revision;
}

} // namespace platform
