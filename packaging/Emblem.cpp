/*
 * Draws the emblem from distance tests: DrawEmblem asks Sample for the colour at 16 points of each
 * pixel and averages the answers.
 */
#include "packaging/Emblem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace packaging {

namespace {

using platform::Color;

// The colour at a point of the unit square (-1..1 both ways, y down), or nothing outside the roundel.
std::optional<Color> Sample(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r > 0.94f) return std::nullopt;
    const bool onSightRing = r > 0.47f && r < 0.57f;
    // Folding by the larger and smaller coordinate makes one test serve all four ticks: (0, 0.5)
    // and (-0.5, 0) both give along 0.5, across 0.
    const float along = std::max(std::abs(x), std::abs(y)), across = std::min(std::abs(x), std::abs(y));
    const bool onTick = across < 0.045f && along > 0.22f && along < 0.74f;
    // The order of the tests is the layering: the sight covers the line, and the rim covers the
    // line's ends.
    if (onSightRing || onTick || r < 0.07f) return kEmblemSight;
    if (r > 0.86f) return kEmblemRim;
    if (std::abs(y) < 0.13f) return kEmblemLine;
    return kEmblemFace;
}

} // namespace

platform::Image DrawEmblem(int size) {
    size = std::max(size, 1);
    platform::Image image(size, size);
    constexpr int kSub = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Sample centres: at size 48 the first is (0.125 / 48) * 2 - 1, about -0.995.
                    const float x = ((px + (sx + 0.5f) / kSub) / size) * 2 - 1;
                    const float y = ((py + (sy + 0.5f) / kSub) / size) * 2 - 1;
                    if (std::optional<Color> c = Sample(x, y)) {
                        r += c->r, g += c->g, b += c->b;
                        covered += 1;
                    }
                }
            if (covered == 0) continue;
            // Colour averages only the covered samples, so edges do not darken; 8 of 16 covered
            // gives alpha 0.5.
            image.SetPixel(px, py, Color(r / covered, g / covered, b / covered, covered / (kSub * kSub)));
        }
    return image;
}

} // namespace packaging
