/*
 * Turns downloaded picture bytes into a decoded image, and a decoded image into a UI sprite that
 * shares ownership of its pixels.
 */
#include "game/ads/AdPicture.h"

#include <span>

namespace AdPicture {

std::optional<platform::Image> Decode(const std::string& bytes, std::string* error,
                                      const platform::ImageLimits& limits) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return platform::Image::Decode(std::span<const std::uint8_t>(p, bytes.size()), error, limits);
}

platform::ui::Sprite MakeSprite(std::string name, platform::Image image) {
    auto pixels = std::make_shared<platform::ui::SpritePixels>();
    pixels->width = image.Width();
    pixels->height = image.Height();
    pixels->rgba = std::move(image.Pixels());
    // At 128 pixels per unit, a picture 256 pixels wide makes a sprite 2 units wide.
    return platform::ui::Sprite::FromPixels(std::move(name), std::move(pixels), glm::vec2(0.5f), kPixelsPerUnit);
}

} // namespace AdPicture
