#include "packaging/Emblem.h"

#include <gtest/gtest.h>

#include <cmath>

using packaging::DrawEmblem;
using platform::Color;

namespace {

Color At(const platform::Image& image, float u, float v) {
    const std::uint32_t p = image.PixelRgba8(static_cast<int>(u * image.Width()), static_cast<int>(v * image.Height()));
    return Color::FromRgba8(p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24);
}

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
           std::abs(a.a - b.a) < 0.02f;
}

double Coverage(const platform::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) sum += (image.PixelRgba8(x, y) >> 24) / 255.0;
    return sum / (image.Width() * image.Height());
}

} // namespace

// Each icon size shows the same emblem: the rim, the face, the line and the sight where they
// belong, nothing in the corners, and the same share of the square covered.
TEST(Emblem, EverySizeDrawsTheSameRoundel) {
    const struct {
        const char* part;
        float u, v;
        Color colour;
    } spots[] = {
        {"corner", 0.02f, 0.02f, Color::Clear()},
        {"corner", 0.98f, 0.98f, Color::Clear()},
        {"rim at the top", 0.5f, 0.06f, packaging::kEmblemRim},
        {"face above the line", 0.3f, 0.25f, packaging::kEmblemFace},
        {"face below the line", 0.68f, 0.78f, packaging::kEmblemFace},
        {"line at the left", 0.1f, 0.5f, packaging::kEmblemLine},
        {"sight's centre", 0.5f, 0.5f, packaging::kEmblemSight},
        {"sight's ring on the line", 0.24f, 0.5f, packaging::kEmblemSight},
        {"sight's lower tick", 0.5f, 0.75f, packaging::kEmblemSight},
    };
    const double disc = 3.14159265 * 0.47 * 0.47; // the square's share inside 0.94 of its half-side
    for (int size : {48, 128, 256}) {
        const platform::Image icon = DrawEmblem(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        for (const auto& s : spots) EXPECT_TRUE(Near(At(icon, s.u, s.v), s.colour)) << size << " px, " << s.part;
        EXPECT_NEAR(Coverage(icon), disc, 0.01) << size << " px";
    }
}

// The edge of the roundel is smoothed: partly covered pixels lie between the inside and the outside.
TEST(Emblem, TheEdgeIsSmoothed) {
    const platform::Image icon = DrawEmblem(48);
    int partial = 0;
    for (int x = 0; x < 48; ++x) {
        const std::uint32_t a = icon.PixelRgba8(x, 24) >> 24;
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 2);
    EXPECT_LE(partial, 4);
}
