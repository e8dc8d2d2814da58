/*
 * Converts colours between float channels and 8-bit ones; packing clamps, then rounds to the
 * nearest step, so 0.5 (127.5) becomes 128 and 1.7 becomes 255.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint32_t ToByte(float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::uint32_t Color::ToRgba8() const {
    return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16) | (ToByte(a) << 24);
}

Color Color::FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace platform
