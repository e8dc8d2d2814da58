// make_ad_assets: builds the ad files of the streaming-assets folder from content/ads, enciphers
// single texts, and checks a built folder.
//
//   make_ad_assets build SOURCE_DIR OUT_DIR     settings, enciphered documents, drawn pictures
//   make_ad_assets encipher SETTINGS IN OUT     IN enciphered with the settings' pass phrase
//   make_ad_assets check DIR                    every file of DIR reads as the game reads it
//
// Pictures are drawn here from shapes and hashed noise, so nothing but the sources is needed.
#include "game/ads/AdSettings.h"
#include "platform/crypto/DocumentCipher.h"
#include "platform/render/Image.h"
#include "platform/xml/Xml.h"

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Linear colour with 1.0 as full intensity. Values may drift outside 0 to 1 while a picture is
// drawn; they are clamped when it is turned into bytes or an Image.
struct Rgb {
    float r, g, b;
};
// Returns a at t = 0 and b at t = 1. t is not clamped here, so callers keep it in range.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A float RGBA picture with "over" blending; rows top to bottom.
class Picture {
public:
    Picture(int w, int h, Rgb fill)
        : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, {fill.r, fill.g, fill.b, 1.0f}) {}
    int w() const { return w_; }
    int h() const { return h_; }
    // Pixels off the canvas are dropped here, which lets shapes overhang the edges. The colour
    // moves towards c by the fraction a: 0.2 blended with 1.0 at a = 0.25 becomes 0.4. The stored
    // alpha p[3] is kept, so drawing never changes transparency.
    void Blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
        auto& p = px_[static_cast<std::size_t>(y) * w_ + x];
        a = std::min(a, 1.0f);
        p = {p[0] + (c.r - p[0]) * a, p[1] + (c.g - p[1]) * a, p[2] + (c.b - p[2]) * a, p[3]};
    }
    // Replaces the alpha and leaves the colour alone. Unlike Blend, neither this nor At checks its
    // coordinates, so they must lie inside the picture.
    void SetAlpha(int x, int y, float a) { px_[static_cast<std::size_t>(y) * w_ + x][3] = a; }
    Rgb At(int x, int y) const {
        const auto& p = px_[static_cast<std::size_t>(y) * w_ + x];
        return {p[0], p[1], p[2]};
    }
    // Calls f(x, y) for every pixel and blends what it returns ({colour, alpha}).
    template <class F>
    void Shade(F&& f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // The half-pixel offset passes the pixel's centre, so distances computed in f are
                // symmetric around a shape.
                auto [c, a] = f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                Blend(x, y, c, a);
            }
    }
    // Has hard edges: a partly covered pixel is painted whole. From x0 = 2.3 to x1 = 5.1 it fills
    // columns 2 to 5. The loop bounds are clipped to the canvas, so large overhangs cost nothing.
    void Rect(float x0, float y0, float x1, float y1, Rgb c, float a = 1.0f) {
        for (int y = std::max(0, int(y0)); y < std::min(h_, int(std::ceil(y1))); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(w_, int(std::ceil(x1))); ++x) Blend(x, y, c, a);
    }
    // A thick segment with soft edges.
    void Line(float ax, float ay, float bx, float by, float width, Rgb c, float a = 1.0f) {
        // The box reaches a full width beyond the end points, although the stroke needs just half
        // of it plus the soft edge, so the rounding to int cuts nothing off the strokes drawn
        // here.
        const int x0 = int(std::min(ax, bx) - width), x1 = int(std::max(ax, bx) + width);
        const int y0 = int(std::min(ay, by) - width), y1 = int(std::max(ay, by) + width);
        // The floor on the squared length avoids a division by zero when both ends coincide; such
        // a segment becomes a round dot.
        const float dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
                const float px = x + 0.5f - ax, py = y + 0.5f - ay;
                // t is the nearest point along the segment, 0 at a and 1 at b. Clamping it
                // measures pixels past an end from that end point, which gives round caps and lets
                // strokes that share a point join without a notch.
                const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
                const float d = std::hypot(px - t * dx, py - t * dy);
                // Coverage falls from 1 to 0 over one pixel centred on the edge. With width 5, a
                // distance of 2 gives 1, 2.5 gives 0.5 and 3 gives 0.
                Blend(x, y, c, a * std::clamp(width * 0.5f - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // Takes the distance to the circle line itself, so the width spreads equally inwards and
    // outwards. Like Disc, it goes through Shade and visits the whole picture however small the
    // shape is.
    void Ring(float cx, float cy, float radius, float width, Rgb c, float a = 1.0f) {
        Shade([&](float x, float y) {
            const float d = std::abs(std::hypot(x - cx, y - cy) - radius);
            return std::pair{c, a * std::clamp(width * 0.5f - d + 0.5f, 0.0f, 1.0f)};
        });
    }
    void Disc(float cx, float cy, float radius, Rgb c, float a = 1.0f) {
        Shade([&](float x, float y) {
            return std::pair{c, a * std::clamp(radius - std::hypot(x - cx, y - cy) + 0.5f, 0.0f, 1.0f)};
        });
    }
    platform::Image ToImage() const {
        platform::Image img(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Colour is clamped here because Blend stores what it is given, but alpha is
                // passed on as it was set.
                const auto& p = px_[static_cast<std::size_t>(y) * w_ + x];
                img.SetPixel(x, y,
                             platform::Color(std::clamp(p[0], 0.0f, 1.0f), std::clamp(p[1], 0.0f, 1.0f),
                                             std::clamp(p[2], 0.0f, 1.0f), p[3]));
            }
        return img;
    }

private:
    int w_, h_;
    // Row by row, so pixel (x, y) is at y * w_ + x; the four floats are red, green, blue and
    // alpha.
    std::vector<std::array<float, 4>> px_;
};

// Mixes the bits so that neighbouring inputs give unrelated outputs. It keeps no state, so the
// same input draws the same picture on each run. Zero maps to zero.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// A repeatable pseudo-random number from 0 to 1, both ends included, since the largest hash rounds
// up to the divisor as a float. The casts to unsigned make negative coordinates wrap in a defined
// way. Different seeds give independent patterns over the same coordinates.
float Hash01(int x, int y, int seed) {
    return static_cast<float>(Hash(static_cast<std::uint32_t>(x) * 73856093u ^
                                   static_cast<std::uint32_t>(y) * 19349663u ^
                                   static_cast<std::uint32_t>(seed) * 83492791u)) /
           4294967295.0f;
}
// Smooth value noise in [0, 1].
float Noise(float x, float y, int seed) {
    // floor rather than a plain cast keeps the fractions in 0 to 1 for negative input, which
    // ConsentCard passes: -0.25 gives cell -1 and fraction 0.75.
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const float fx = x - xi, fy = y - yi;
    // The easing curve is flat at 0 and 1, so no creases show where cells meet.
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    const float a = Hash01(xi, yi, seed), b = Hash01(xi + 1, yi, seed), c = Hash01(xi, yi + 1, seed),
                d = Hash01(xi + 1, yi + 1, seed);
    // Blends the four corner values: with both fractions 0 this is a, and with both 1 the terms
    // cancel to d.
    return a + (b - a) * s(fx) + (c - a) * s(fy) + (a - b - c + d) * s(fx) * s(fy);
}

constexpr Rgb kAmber{0.95f, 0.62f, 0.15f};

Picture Splash() {
    const int W = 1280, H = 720;
    Picture p(W, H, {0, 0, 0});
    // 532.8 pixels from the top. The sky gradient ends here and the buildings stand around this
    // height.
    const float horizon = H * 0.74f;
    p.Shade([&](float x, float y) {
        const float t = std::clamp(y / horizon, 0.0f, 1.0f);
        Rgb sky = Mix(Rgb{0.015f, 0.02f, 0.06f}, Rgb{0.10f, 0.08f, 0.16f}, t * t);
        // The sixth power keeps the warm tone close to the horizon: halfway up, at t = 0.5, it
        // contributes under 2 percent.
        sky = Mix(sky, Rgb{0.42f, 0.19f, 0.10f}, std::pow(t, 6.0f));
        const float haze = Noise(x / 180.0f, y / 60.0f, 3) * 0.05f * t;
        return std::pair{Rgb{sky.r + haze, sky.g + haze * 0.8f, sky.b + haze * 0.6f}, 1.0f};
    });
    // Stars, fewer towards the horizon.
    for (int y = 0; y < int(horizon * 0.8f); ++y)
        for (int x = 0; x < W; ++x)
            if (Hash01(x, y, 11) > 0.9986f)
                p.Blend(x, y, {0.9f, 0.9f, 1.0f}, 0.4f + 0.6f * Hash01(x, y, 12) * (1 - y / horizon));
    // Moon with a glow.
    p.Shade([&](float x, float y) {
        // The glow is faint at the centre, 0.18, and fades with distance, to about 0.07 at 60
        // pixels. It is drawn before the disc, so the moon sits on top of it.
        const float d = std::hypot(x - 1040, y - 140);
        return std::pair{Rgb{0.85f, 0.8f, 0.7f}, 0.18f * std::exp(-d / 60.0f)};
    });
    p.Disc(1040, 140, 34, {0.93f, 0.9f, 0.82f});
    // A dark disc shifted right and up covers most of the moon and leaves a crescent. At 0.55 it
    // dims the covered part instead of hiding it.
    p.Disc(1052, 132, 30, {0.06f, 0.06f, 0.12f}, 0.55f);
    // Three layers of skyline, far to near.
    const Rgb layers[3] = {{0.13f, 0.10f, 0.17f}, {0.07f, 0.06f, 0.10f}, {0.025f, 0.025f, 0.04f}};
    // The order matters: each nearer layer paints over the feet of the one behind it. Nearer
    // layers are darker, start lower and vary less in height.
    for (int layer = 0; layer < 3; ++layer) {
        float x = -20.0f;
        int i = 0;
        while (x < W) {
            // The building's number and its layer pick the size, so the skyline is the same on
            // each run. A width is at least 40, which guarantees that the loop ends.
            const float width = 40 + 90 * Hash01(i, layer, 21);
            const float height = (60 + 150 * Hash01(i, layer, 22)) * (1.0f - 0.22f * layer) + 30 * layer;
            const float top = horizon + 40 * layer - height;
            // Stopping 3 pixels short leaves a gap between neighbours through which the layer
            // behind shows. The rectangle runs to the bottom edge, so no sky appears under a
            // building.
            p.Rect(x, top, x + width - 3, H, layers[layer]);
            if (Hash01(i, layer, 23) > 0.7f)
                p.Line(x + width * 0.5f, top, x + width * 0.5f, top - 30, 2, layers[layer]); // mast
            // Only the middle layer has windows, about one in seven lit. The near layer is drawn
            // afterwards and hides the ones that fall behind it.
            if (layer == 1)                                                                  // lit windows
                for (float wy = top + 10; wy < H - 20; wy += 16)
                    for (float wx = x + 6; wx < x + width - 12; wx += 12)
                        if (Hash01(int(wx), int(wy), 24) > 0.86f)
                            p.Rect(wx, wy, wx + 5, wy + 7, {0.95f, 0.7f, 0.3f}, 0.55f);
            x += width;
            ++i;
        }
    }
    // A scope reticle over the centre, where the title sits.
    const float cx = W * 0.5f, cy = H * 0.42f;
    p.Ring(cx, cy, 150, 5, kAmber, 0.85f);
    p.Ring(cx, cy, 168, 1.5f, kAmber, 0.5f);
    for (int k = 0; k < 4; ++k) {
        // Quarter turns in radians: right, down, left and up. Each tick runs from radius 120 to
        // 190 and so crosses both rings.
        const float a = k * 1.5707963f;
        p.Line(cx + std::cos(a) * 120, cy + std::sin(a) * 120, cx + std::cos(a) * 190, cy + std::sin(a) * 190, 4,
               kAmber, 0.85f);
    }
    // Vignette.
    p.Shade([&](float x, float y) {
        // d is 0 at the centre and about 1.18 in the corners. Darkening starts at 0.7 and reaches
        // about 0.43 in a corner, below the 0.6 cap. It comes last so that the skyline darkens
        // along with the sky.
        const float d = std::hypot((x - W * 0.5f) / (W * 0.6f), (y - H * 0.5f) / (H * 0.6f));
        return std::pair{Rgb{0, 0, 0}, std::clamp((d - 0.7f) * 0.9f, 0.0f, 0.6f)};
    });
    return p;
}

Picture ConsentCard() {
    const int W = 960, H = 600;
    Picture p(W, H, {0, 0, 0});
    p.Shade([&](float x, float y) {
        Rgb c = Mix(Rgb{0.11f, 0.13f, 0.16f}, Rgb{0.05f, 0.06f, 0.08f}, y / H);
        // The first term is fine grain. The second changes ten times faster along x + y than along
        // x - y, which stretches it into faint diagonal streaks.
        const float grain = (Noise(x / 3.0f, y / 3.0f, 5) - 0.5f) * 0.015f +
                            (Noise((x + y) / 40.0f, (x - y) / 400.0f, 6) - 0.5f) * 0.02f;
        return std::pair{Rgb{c.r + grain, c.g + grain, c.b + grain}, 1.0f};
    });
    p.Rect(0, 0, W, 6, kAmber);
    // A faint reticle watermark at the lower right.
    p.Ring(W - 120, H - 110, 150, 10, {0.2f, 0.24f, 0.28f}, 0.5f);
    // The cross and its ring run past the right and bottom edges on purpose of the layout; the
    // clipping in Picture trims them.
    p.Line(W - 120, H - 300, W - 120, H + 40, 6, {0.2f, 0.24f, 0.28f}, 0.5f);
    p.Line(W - 310, H - 110, W + 60, H - 110, 6, {0.2f, 0.24f, 0.28f}, 0.5f);
    // Border.
    for (int i = 0; i < 2; ++i) {
        // Each pass draws a one-pixel frame, the second one pixel further in. The strips are
        // translucent and come after the amber bar, so they tint its top two rows.
        p.Rect(0, i, W, i + 1.0f, {0.3f, 0.35f, 0.4f}, 0.6f);
        p.Rect(0, H - 1 - i, W, H - i, {0.3f, 0.35f, 0.4f}, 0.6f);
        p.Rect(i, 0, i + 1.0f, H, {0.3f, 0.35f, 0.4f}, 0.6f);
        p.Rect(W - 1 - i, 0, W - i, H, {0.3f, 0.35f, 0.4f}, 0.6f);
    }
    return p;
}

Picture TickMark() {
    const int S = 128;
    Picture p(S, S, {0.07f, 0.09f, 0.11f});
    p.Rect(0, 0, S, 8, kAmber);
    p.Rect(0, S - 8, S, S, kAmber);
    p.Rect(0, 0, 8, S, kAmber);
    p.Rect(S - 8, 0, S, S, kAmber);
    const Rgb green{0.35f, 0.88f, 0.42f};
    // The two strokes share the point (54, 94), where their round ends form the corner of the
    // tick.
    p.Line(28, 66, 54, 94, 16, green);
    p.Line(54, 94, 102, 34, 16, green);
    return p;
}

// A store icon: a rounded tile in the app's own colours with its emblem.
Picture Icon(const std::string& package, int index) {
    const int S = 256;
    Picture p(S, S, {0, 0, 0});
    // The package name affects just the grain, through this hash; palette and emblem follow from
    // index, so they repeat after three icons. std::hash is defined by the standard library in
    // use, so the grain may differ between toolchains.
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(std::hash<std::string>{}(package)));
    const Rgb palettes[3][2] = {{{0.10f, 0.12f, 0.30f}, {0.30f, 0.20f, 0.45f}},
                                {{0.04f, 0.22f, 0.32f}, {0.10f, 0.45f, 0.55f}},
                                {{0.35f, 0.22f, 0.08f}, {0.62f, 0.42f, 0.16f}}};
    // index must not be negative, as it picks the palette directly. Build passes the position in
    // the house ad list.
    const auto& pal = palettes[index % 3];
    p.Shade([&](float x, float y) {
        const float n = (Noise(x / 24.0f, y / 24.0f, int(h % 1000)) - 0.5f) * 0.06f;
        Rgb c = Mix(pal[1], pal[0], (x + y) / (2.0f * S));
        return std::pair{Rgb{c.r + n, c.g + n, c.b + n}, 1.0f};
    });
    const Rgb light{0.95f, 0.92f, 0.85f};
    switch (index % 3) {
        case 0: // a crescent and a reticle
            p.Disc(128, 118, 62, light);
            // Nothing can be erased from a Picture, so the crescent is cut by painting a disc in
            // roughly the tile's colour at that spot, where the gradient is at about 0.49.
            p.Disc(150, 100, 56, Mix(pal[1], pal[0], 0.45f));
            p.Ring(128, 128, 96, 6, kAmber);
            break;
        case 1: // waves under a bow
            // Each wave is a chain of short segments, every one starting where the last ended.
            // Lower waves are fainter: 0.9, 0.65, then 0.4.
            for (int k = 0; k < 3; ++k)
                for (int x = 30; x < 226; x += 4)
                    p.Line(float(x), 170 + k * 22 + 8 * std::sin(x / 14.0f), float(x + 4),
                           170 + k * 22 + 8 * std::sin((x + 4) / 14.0f), 5, light, 0.9f - 0.25f * k);
            p.Line(70, 150, 128, 50, 10, light);
            p.Line(128, 50, 186, 150, 10, light);
            p.Line(70, 150, 186, 150, 10, light);
            break;
        default: // convoy chevrons
            for (int k = 0; k < 3; ++k) {
                const float y = 70 + k * 45;
                p.Line(60, y, 128, y + 40, 16, k == 0 ? kAmber : light);
                p.Line(128, y + 40, 196, y, 16, k == 0 ? kAmber : light);
            }
            break;
    }
    // Rounded corners: outside them the icon is transparent.
    const float r = 44;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Distance past the inner square whose corners are the centres of the rounding, 84
            // pixels from the middle. Pixel (0, 0) gives 43.5 on both axes, 61.5 in all, so its
            // alpha is 0. A pixel halfway along an edge has 43.5 on one axis alone and stays
            // opaque.
            const float qx = std::max(std::abs(x + 0.5f - S / 2.0f) - (S / 2.0f - r), 0.0f);
            const float qy = std::max(std::abs(y + 0.5f - S / 2.0f) - (S / 2.0f - r), 0.0f);
            p.SetAlpha(x, y, std::clamp(r - std::hypot(qx, qy) + 0.5f, 0.0f, 1.0f));
        }
    return p;
}

// Writes the colours and ignores alpha, which JPEG cannot hold. False means that the file could
// not be opened or closed properly; errors inside libjpeg go to its standard handler, which prints
// a message and ends the program.
bool WriteJpeg(const Picture& picture, const fs::path& path) {
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(picture.w());
    c.image_height = static_cast<JDIMENSION>(picture.h());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that must be set first, and the quality
    // must come after because the defaults would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 92, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.w()) * 3);
    // jpeg_write_scanlines advances next_scanline, which is why the loop has no step of its own.
    // One row buffer is reused throughout.
    while (c.next_scanline < c.image_height) {
        const int y = static_cast<int>(c.next_scanline);
        for (int x = 0; x < picture.w(); ++x) {
            const Rgb px = picture.At(x, y);
            row[x * 3 + 0] = static_cast<JSAMPLE>(std::lround(std::clamp(px.r, 0.0f, 1.0f) * 255));
            row[x * 3 + 1] = static_cast<JSAMPLE>(std::lround(std::clamp(px.g, 0.0f, 1.0f) * 255));
            row[x * 3 + 2] = static_cast<JSAMPLE>(std::lround(std::clamp(px.b, 0.0f, 1.0f) * 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    // Finishing writes the remaining buffered data to f, so it must come before fclose, whose
    // result then also reports a late write error such as a full disk.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

// ok tells whether the file could be opened, so an empty file yields an empty string with ok true.
// Binary mode keeps the bytes unchanged, which enciphered text and the UTF-8 check rely on.
std::string ReadFile(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// Any reported problem makes ok false, but the settings are still returned. Build and Encipher
// stop at that point, while Check goes on with what was read.
AdSettings Settings(const fs::path& file, bool& ok) {
    std::vector<std::string> problems;
    AdSettings s = AdSettings::Load(file.string(), &problems);
    for (const auto& p : problems) std::cerr << "make_ad_assets: " << p << "\n";
    ok = problems.empty();
    return s;
}

int Encipher(const fs::path& settingsFile, const fs::path& in, const fs::path& out) {
    bool ok = false;
    const AdSettings s = Settings(settingsFile, ok);
    if (!ok) return 1;
    const std::string plain = ReadFile(in, ok);
    if (!ok) {
        std::cerr << "make_ad_assets: cannot read " << in << "\n";
        return 1;
    }
    // Tested before enciphering so that a wrongly encoded source stops the build here.
    if (!platform::DocumentCipher::IsUtf8(plain)) {
        std::cerr << "make_ad_assets: " << in << " is not UTF-8 text\n";
        return 1;
    }
    // An empty result counts as failure too. The newline is added after enciphering, and Check
    // hands it to Decipher along with the text.
    const std::string text = platform::DocumentCipher::Encipher(plain, s.passPhrase);
    if (text.empty() || !WriteFile(out, text + "\n")) {
        std::cerr << "make_ad_assets: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

// Stops at the first failure with 1 and leaves the files already written in place. Existing files
// are overwritten, so it can be run again on the same folder.
int Build(const fs::path& source, const fs::path& out) {
    bool ok = false;
    const fs::path settingsFile = source / AdSettings::kFileName;
    const AdSettings s = Settings(settingsFile, ok);
    if (!ok) return 1;
    std::error_code ec;
    fs::create_directories(out / "ads" / "icons", ec);
    fs::copy_file(settingsFile, out / AdSettings::kFileName, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << "make_ad_assets: cannot copy the settings: " << ec.message() << "\n";
        return 1;
    }
    // The game id starts the name of each document and JPEG, and Check builds the same names, so a
    // change here must be made there too. Icons use the path from the settings instead.
    const std::string prefix = s.gameId;
    if (Encipher(settingsFile, source / "UserDetails.xml", out / (prefix + "UserDetails.xml")) != 0) return 1;
    if (Encipher(settingsFile, source / "PrivacyPolicy.txt", out / (prefix + "UserContent.txt")) != 0) return 1;
    const struct {
        const char* name;
        Picture (*draw)();
    } pictures[] = {{"ConsentS1.jpg", ConsentCard}, {"ConsentS2.jpg", TickMark}, {"UserSplash.jpg", Splash}};
    for (const auto& pic : pictures)
        if (!WriteJpeg(pic.draw(), out / (prefix + pic.name))) {
            std::cerr << "make_ad_assets: cannot write " << pic.name << "\n";
            return 1;
        }
    for (std::size_t i = 0; i < s.houseAds.size(); ++i) {
        const fs::path icon = out / s.houseAds[i].icon;
        // An icon path may name its own subfolder, so the parent is created for each one.
        fs::create_directories(icon.parent_path(), ec);
        std::string why;
        if (!Icon(s.houseAds[i].package, static_cast<int>(i)).ToImage().SavePng(icon.string(), &why)) {
            std::cerr << "make_ad_assets: " << why << "\n";
            return 1;
        }
    }
    return 0;
}

// Unlike Build, it continues after a failure, so one run lists all the problems it finds.
// Unreadable settings count as one problem.
int Check(const fs::path& dir) {
    bool ok = false;
    const AdSettings s = Settings(dir / AdSettings::kFileName, ok);
    int problems = ok ? 0 : 1;
    auto fail = [&](const std::string& what) {
        std::cerr << "make_ad_assets check: " << what << "\n";
        ++problems;
    };
    for (const char* name : {"UserDetails.xml", "UserContent.txt"}) {
        const std::string text = ReadFile(dir / (s.gameId + name), ok);
        std::string why;
        // why is filled by Decipher, so a file that could not be read is reported as missing
        // instead.
        auto plain = ok ? platform::DocumentCipher::Decipher(text, s.passPhrase, &why) : std::nullopt;
        if (!plain) {
            fail(s.gameId + name + ": " + (ok ? why : "missing"));
            continue;
        }
        if (std::string(name) == "UserDetails.xml") {
            auto root = platform::Xml::Parse(*plain, &why);
            bool hasIds = false;
            // A refused document leaves root empty and the loop runs over an empty list, so hasIds
            // stays false and why carries the parser's message. One IDs element must have all
            // three attributes; spread over two elements they do not count.
            for (const auto& e : root ? root->children : std::vector<platform::XmlElement>{})
                if (e.name == "IDs") hasIds = hasIds || (e.Attribute("DN") && e.Attribute("UR") && e.Attribute("AUR"));
            if (!hasIds) fail(s.gameId + name + ": no IDs element with DN, UR and AUR " + why);
        }
    }
    std::vector<std::string> pictures = {s.gameId + "ConsentS1.jpg", s.gameId + "ConsentS2.jpg",
                                         s.gameId + "UserSplash.jpg"};
    for (const auto& ad : s.houseAds) pictures.push_back(ad.icon);
    for (const auto& name : pictures) {
        std::string why;
        if (!platform::Image::Load((dir / name).string(), &why)) fail(name + ": " + why);
    }
    if (problems == 0) std::cout << "make_ad_assets check: " << dir.string() << " is complete\n";
    return problems == 0 ? 0 : 1;
}

} // namespace

// The argument count must match exactly, otherwise the usage text is printed. The exit code is 0
// for success, 1 for a failed command and 2 for wrong usage.
int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 3 && a[0] == "build") return Build(a[1], a[2]);
    if (a.size() == 4 && a[0] == "encipher") return Encipher(a[1], a[2], a[3]);
    if (a.size() == 2 && a[0] == "check") return Check(a[1]);
    std::cerr << "usage: make_ad_assets build SOURCE_DIR OUT_DIR | encipher SETTINGS IN OUT | check DIR\n";
    return 2;
}
