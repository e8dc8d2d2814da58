#pragma once
// Pictures of the ad screens and icons: decoded with size bounds, and made into UI sprites of the
// whole picture (pivot at the centre, 128 pixels per unit).
#include "platform/render/Image.h"
#include "platform/ui/Sprite.h"

#include <optional>
#include <string>

namespace AdPicture {

inline constexpr float kPixelsPerUnit = 128.0f;

std::optional<platform::Image> Decode(const std::string& bytes, std::string* error = nullptr,
                                      const platform::ImageLimits& limits = {});
platform::ui::Sprite MakeSprite(std::string name, platform::Image image);

} // namespace AdPicture
