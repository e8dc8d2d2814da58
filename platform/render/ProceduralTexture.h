#pragma once
#include <cstdint>
#include <memory>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace platform {

// Surfaces the maps are built from. Light, near-neutral kinds (plaster, concrete, painted metal,
// fabric) are meant to be tinted by the material colour; the others carry their own colour.
enum class SurfaceKind {
    Sand,
    Plaster,
    Brick,
    Concrete,
    Asphalt,
    RustedMetal,
    PaintedMetal,
    Wood,
    Fabric,
    Water,
};

// Tileable textures made from value noise at start-up, so the game ships no picture files.
// Deterministic: the same kind, size and seed give the same pixels on every run. The renderer
// builds their mipmaps on upload (linear filtering, repeat wrap).
class ProceduralTexture {
public:
    static constexpr int kDefaultSize = 256;

    // size: pixels per side, a power of two in 16..1024 (others are rounded down into that range).
    static Image Generate(SurfaceKind kind, int size = kDefaultSize, std::uint32_t seed = 1);
    // The shared texture of a kind at the default size, made on first use.
    static std::shared_ptr<Texture> Get(SurfaceKind kind);
    static const char* Name(SurfaceKind kind);
};

// Periodic value noise in [0, 1]: x and y in cells, wrapping every `period` cells.
float TileNoise(float x, float y, int period, std::uint32_t seed);
// Sum of `octaves` layers of TileNoise, each twice the frequency and half the weight; in [0, 1].
float TileFbm(float x, float y, int period, int octaves, std::uint32_t seed);

} // namespace platform
