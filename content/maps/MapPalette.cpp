/*
 * Hands out materials from one cache keyed by their parameters, filling an entry on the first
 * request and returning that same material afterwards, so changing a returned material changes
 * everything drawn with it.
 */
#include "content/maps/MapPalette.h"

#include <map>
#include <tuple>

namespace maps {

namespace {
using Key = std::tuple<int, float, float, float, float, float, float, float>;
std::map<Key, std::shared_ptr<platform::Material>>& Cache() {
    static auto* cache = new std::map<Key, std::shared_ptr<platform::Material>>();
    return *cache;
}
} // namespace

std::shared_ptr<platform::Material> Look(platform::SurfaceKind kind, platform::Color tint, float metresPerTile) {
    Key key{static_cast<int>(kind), tint.r, tint.g, tint.b, tint.a, metresPerTile, 0, 0};
    auto& slot = Cache()[key];
    if (!slot) {
        slot = std::make_shared<platform::Material>();
        slot->color = tint;
        slot->texture = platform::ProceduralTexture::Get(kind);
        // 4 metres per tile gives a scale of 0.25; zero or negative values are raised to 0.05,
        // giving 20.
        const float s = 1.0f / std::max(metresPerTile, 0.05f);
        slot->textureScale = {s, s};
    }
    return slot;
}

std::shared_ptr<platform::Material> Paint(platform::Color colour, platform::Color emission) {
    // The leading -1 keeps paints apart from Look's entries, which begin with a surface kind.
    Key key{-1, colour.r, colour.g, colour.b, colour.a, emission.r, emission.g, emission.b};
    auto& slot = Cache()[key];
    if (!slot) {
        slot = std::make_shared<platform::Material>();
        slot->color = colour;
        slot->emission = emission;
    }
    return slot;
}

} // namespace maps
