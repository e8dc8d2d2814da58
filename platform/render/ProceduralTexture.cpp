/*
 * Computes tileable surface textures from hashed noise, with no image files involved. Generate
 * calls Shade once per texel, and Shade layers TileFbm noise, stripes and per-cell hashes into a
 * colour. TileFbm sums octaves of TileNoise, whose lattice wraps at a given period so that
 * opposite edges meet. The output depends just on kind, size and seed. Get builds one repeating
 * texture per kind on first use and shares it under a lock.
 */
#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace platform {

namespace {

// Mixes a cell and seed into repeatable bits. Unsigned arithmetic wraps on overflow, which the
// multiplications rely on.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps 24 bits because a float represents integers of that size exactly. The result covers 0 to
// 1, both ends included.
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }

// Eases between 0 and 1 with zero slope at both ends, which hides the lattice lines in the noise:
// 0.25 gives 0.156 and 0.5 stays 0.5.
float Smooth(float t) { return t * t * (3 - 2 * t); }

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Rounds down to a power of two between 16 and 1024: 500 becomes 256, and 10 becomes 16.
int ClampSize(int size) {
    size = std::clamp(size, 16, 1024);
    int p = 16;
    while (p * 2 <= size) p *= 2;
    return p;
}

// Colour of one texel; u, v in [0, 1) across the tile.
Rgb Shade(SurfaceKind kind, float u, float v, std::uint32_t seed) {
    // The scale must be a whole number, as it is also the wrap period: u from 0 to 1 then crosses
    // exactly that many cells and the pattern repeats. Different s values give layers unrelated
    // patterns.
    auto fbm = [&](float scale, int octaves, std::uint32_t s) {
        int period = static_cast<int>(scale);
        return TileFbm(u * scale, v * scale, period, octaves, seed + s);
    };
    switch (kind) {
    case SurfaceKind::Sand: {
        // Wind ripples across fine grain.
        float ripple = 0.5f + 0.5f * std::sin((v * 12 + fbm(4, 3, 7) * 2.5f) * 6.2831853f);
        // With 4096 cells across and at most 1024 texels, neighbouring texels fall in different
        // cells and get independent grain.
        float grain = Unit(Hash(static_cast<std::uint32_t>(u * 4096), static_cast<std::uint32_t>(v * 4096), seed));
        float k = 0.86f + 0.08f * ripple + 0.08f * fbm(8, 4, 1) + 0.05f * grain;
        return Scale(Rgb{0.86f, 0.72f, 0.50f}, k);
    }
    case SurfaceKind::Plaster: {
        float blotch = fbm(4, 5, 2);
        float speck = Unit(Hash(static_cast<std::uint32_t>(u * 2048), static_cast<std::uint32_t>(v * 2048), seed + 3));
        // The last term darkens just those spots where the noise exceeds 0.6: a value of 0.8 takes
        // off 0.05 * 0.2 * 4 = 0.04.
        float k = 0.84f + 0.12f * blotch + 0.04f * speck - 0.05f * std::max(0.0f, fbm(16, 2, 9) - 0.6f) * 4;
        return Rgb{k, k * 0.98f, k * 0.95f};
    }
    case SurfaceKind::Brick: {
        const int rows = 8, cols = 4;
        float ry = v * rows;
        int row = static_cast<int>(ry);
        // Odd rows shift by half a brick. The row count must stay even, or the offset pattern
        // would break where the tile repeats vertically.
        float rx = u * cols + (row % 2 ? 0.5f : 0.0f);
        int col = static_cast<int>(std::floor(rx));
        float fx = rx - std::floor(rx), fy = ry - row;
        // The limits differ because bricks are twice as wide as high: 0.04 / 4 and 0.08 / 8 both
        // give joints of 0.01 tile on each side.
        bool mortar = fx < 0.04f || fx > 0.96f || fy < 0.08f || fy > 0.92f;
        if (mortar) return Scale(Rgb{0.72f, 0.70f, 0.66f}, 0.9f + 0.1f * fbm(32, 2, 4));
        // In a shifted row, column 4 at the right edge wraps to 0, so the brick cut by the tile
        // border has the same tone on both sides.
        float tone = Unit(Hash(static_cast<std::uint32_t>((col % cols + cols) % cols), static_cast<std::uint32_t>(row), seed + 5));
        Rgb base = Mix(Rgb{0.62f, 0.30f, 0.22f}, Rgb{0.74f, 0.42f, 0.30f}, tone);
        return Scale(base, 0.85f + 0.2f * fbm(16, 3, 6));
    }
    case SurfaceKind::Concrete: {
        float k = 0.78f + 0.14f * fbm(8, 5, 11);
        float pit = Unit(Hash(static_cast<std::uint32_t>(u * 1024), static_cast<std::uint32_t>(v * 1024), seed + 12));
        // About 1.5% of the cells exceed this limit and become dark pits.
        if (pit > 0.985f) k -= 0.15f;
        // Formwork joints every half tile.
        float jx = std::fmod(u * 2, 1.0f), jy = std::fmod(v * 2, 1.0f);
        // Each joint is 0.008 / 2 = 0.004 tile wide, about one texel at size 256.
        if (jx < 0.008f || jy < 0.008f) k -= 0.12f;
        return Rgb{k, k, k * 0.98f};
    }
    case SurfaceKind::Asphalt: {
        float grain = Unit(Hash(static_cast<std::uint32_t>(u * 2048), static_cast<std::uint32_t>(v * 2048), seed + 13));
        float k = 0.24f + 0.06f * fbm(8, 4, 14) + 0.08f * grain * grain;
        // Measures the distance to the noise level 0.5. Small values follow the contour where the
        // noise crosses that level, which draws thin winding lines.
        float crack = std::abs(fbm(4, 4, 15) - 0.5f);
        if (crack < 0.006f) k *= 0.75f;
        return Rgb{k, k, k * 1.04f};
    }
    case SurfaceKind::RustedMetal: {
        float rust = fbm(4, 5, 16);
        Rgb metal{0.46f, 0.44f, 0.42f}, rustCol{0.55f, 0.28f, 0.12f}, dark{0.32f, 0.16f, 0.08f};
        // Bare metal up to a noise value of 0.35, full rust from 0.75, and a blend between them.
        Rgb c = Mix(metal, rustCol, std::clamp((rust - 0.35f) * 2.5f, 0.0f, 1.0f));
        c = Mix(c, dark, std::clamp((fbm(16, 3, 17) - 0.6f) * 3, 0.0f, 1.0f));
        // Vertical corrugation.
        float rib = 0.92f + 0.08f * std::cos(u * 32 * 6.2831853f);
        return Scale(c, rib);
    }
    case SurfaceKind::PaintedMetal: {
        float k = 0.88f + 0.06f * fbm(8, 3, 18);
        float chip = fbm(16, 4, 19);
        // Returns before the ribs are applied, so chipped spots have one flat colour.
        if (chip > 0.72f) return Rgb{0.45f, 0.40f, 0.36f};
        float rib = 0.94f + 0.06f * std::cos(u * 16 * 6.2831853f);
        return Scale(Rgb{k, k, k}, rib);
    }
    case SurfaceKind::Wood: {
        // Planks across u, grain along v.
        const int planks = 4;
        float pu = u * planks;
        int plank = static_cast<int>(pu);
        float fu = pu - plank;
        // Hashes the plank number with a fixed second coordinate, so the tone is constant along
        // the plank.
        float tone = Unit(Hash(static_cast<std::uint32_t>(plank), 7, seed + 20));
        // Nine grain lines per plank, bent by noise. The tone also shifts their phase, so that
        // planks do not repeat the same lines.
        float grain = 0.5f + 0.5f * std::sin((fu * 9 + fbm(2, 3, 21) * 6 + tone * 3) * 6.2831853f);
        Rgb base = Mix(Rgb{0.52f, 0.36f, 0.22f}, Rgb{0.64f, 0.47f, 0.30f}, tone);
        float k = 0.86f + 0.12f * grain;
        if (fu < 0.03f || fu > 0.97f) k *= 0.55f;
        return Scale(base, k);
    }
    case SurfaceKind::Fabric: {
        const float threads = 128;
        float wx = 0.5f + 0.5f * std::sin(u * threads * 6.2831853f);
        float wy = 0.5f + 0.5f * std::sin(v * threads * 6.2831853f);
        // The product is high only where both waves peak. At size 256 each wave alternates between
        // 1 and 0 from texel to texel, giving a fine weave.
        float k = 0.82f + 0.06f * (wx * wy) + 0.1f * fbm(4, 4, 22);
        return Rgb{k, k * 0.98f, k * 0.94f};
    }
    case SurfaceKind::Water: {
        float w = fbm(4, 5, 23);
        // Crests begin at a noise value of 0.62 and reach full strength at 0.82, where the colour
        // is mixed halfway to white.
        float crest = std::clamp((fbm(8, 3, 24) - 0.62f) * 5, 0.0f, 1.0f);
        Rgb c = Mix(Rgb{0.55f, 0.66f, 0.78f}, Rgb{0.80f, 0.88f, 0.95f}, w);
        return Mix(c, Rgb{1, 1, 1}, crest * 0.5f);
    }
    }
    return {1, 1, 1};
}

} // namespace

float TileNoise(float x, float y, int period, std::uint32_t seed) {
    period = std::max(period, 1);
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto at = [&](int cx, int cy) {
        // The second modulo handles negative cells: with period 4, cell -1 gives -1, then 3. Cell
        // 4 becomes 0, so the right edge uses the same corner values as the left.
        auto wrap = [&](int c) { return static_cast<std::uint32_t>(((c % period) + period) % period); };
        return Unit(Hash(wrap(cx), wrap(cy), seed));
    };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    // Bilinear blend of the four corners. At tx = ty = 1 the terms cancel down to d.
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

float TileFbm(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < std::max(octaves, 1); ++o) {
        // Each octave has its own seed, so the finer layers are not scaled copies of the first.
        sum += weight * TileNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u);
        total += weight;
        // The period doubles along with the coordinates, so each octave still tiles over the same
        // area.
        x *= 2, y *= 2, period *= 2, weight *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875. Dividing by that sum keeps the result in 0
    // to 1 for any octave count.
    return sum / total;
}

Image ProceduralTexture::Generate(SurfaceKind kind, int size, std::uint32_t seed) {
    size = ClampSize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples texel centres, which keeps u and v strictly inside 0 to 1. At size 16 they
            // run from 0.03125 to 0.96875.
            Rgb c = Shade(kind, (x + 0.5f) / size, (y + 0.5f) / size, seed);
            img.SetPixel(x, y, Color(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)));
        }
    return img;
}

std::shared_ptr<Texture> ProceduralTexture::Get(SurfaceKind kind) {
    static std::mutex lock;
    static std::array<std::shared_ptr<Texture>, 10> made;
    // Held while the texture is generated, so two threads cannot build the same kind twice.
    // Requests for other kinds wait as well.
    std::lock_guard<std::mutex> guard(lock);
    // The enum value is the index, so a new kind needs a larger array as well as cases in Shade
    // and Name.
    auto& slot = made[static_cast<std::size_t>(kind)];
    // Repeat wrapping suits the tileable patterns, so the texture can run across a surface without
    // seams.
    if (!slot) slot = std::make_shared<Texture>(Generate(kind), TextureFilter::Linear, TextureWrap::Repeat);
    return slot;
}

const char* ProceduralTexture::Name(SurfaceKind kind) {
    switch (kind) {
    case SurfaceKind::Sand: return "Sand";
    case SurfaceKind::Plaster: return "Plaster";
    case SurfaceKind::Brick: return "Brick";
    case SurfaceKind::Concrete: return "Concrete";
    case SurfaceKind::Asphalt: return "Asphalt";
    case SurfaceKind::RustedMetal: return "RustedMetal";
    case SurfaceKind::PaintedMetal: return "PaintedMetal";
    case SurfaceKind::Wood: return "Wood";
    case SurfaceKind::Fabric: return "Fabric";
    case SurfaceKind::Water: return "Water";
    }
    return "?";
}

} // namespace platform
