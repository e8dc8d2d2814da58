#pragma once
// A picture a UI image shows: a named texture asset (resolved by the renderer) or pixels made at run
// time (a downloaded icon), optionally a sub-rectangle of it. A small value type; copying is cheap.
#include "platform/ui/UiFields.h"
#include "platform/ui/UiRect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

// Decoded pixels, RGBA 8 bits per channel, rows top to bottom.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes
};

class Sprite {
public:
    std::string name;      // what scripts and the debug overlay see; a texture sprite's texture name
    std::string texture;   // asset name of the texture, resolved by the renderer; empty for pixels
    std::shared_ptr<const SpritePixels> pixels; // run-time picture; takes precedence over `texture`
    UiRect region;         // part of the texture in its pixels (origin top-left); empty = all of it
    glm::vec2 pivot{0.5f}; // 0..1 within the region
    float pixelsPerUnit = 100.0f;

    bool empty() const { return texture.empty() && !pixels; }

    // A sprite of a whole texture asset, named after it.
    static Sprite FromTexture(std::string textureName);
    // A sprite of a whole run-time picture (pivot 0.5/0.5 unless given).
    static Sprite FromPixels(std::string spriteName, std::shared_ptr<const SpritePixels> picture,
                             glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);

    // Size in texture pixels: the region, else the whole picture; zero when unknown (named textures
    // whose size only the renderer knows).
    glm::vec2 pixelSize() const;

    bool operator==(const Sprite& o) const {
        return name == o.name && texture == o.texture && pixels == o.pixels && region == o.region &&
               pivot == o.pivot && pixelsPerUnit == o.pixelsPerUnit;
    }
};

} // namespace platform::ui

namespace platform {
// Described sprite fields read as their name and are written with a texture name ("" clears).
template <>
struct FieldCodec<ui::Sprite> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value Get(const ui::Sprite& v) { return Value(v.name); }
    static bool Set(ui::Sprite& f, const Value& v) {
        auto s = v.AsString();
        if (!s) return false;
        f = s->empty() ? ui::Sprite{} : ui::Sprite::FromTexture(*s);
        return true;
    }
};
} // namespace platform
