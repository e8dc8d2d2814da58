/*
 * Checks generated surface maps and the noise function they are documented to use. The first test
 * makes a 64-pixel map of each kind and compares brightness steps across the wrap with steps in
 * the middle, using MeanStep for both. The others cover size rounding, the shared texture and the
 * noise's period and range.
 */
#include "platform/render/ProceduralTexture.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr SurfaceKind kAll[] = {SurfaceKind::Sand,  SurfaceKind::Plaster, SurfaceKind::Brick,
                                SurfaceKind::Concrete, SurfaceKind::Asphalt, SurfaceKind::RustedMetal,
                                SurfaceKind::PaintedMetal, SurfaceKind::Wood, SurfaceKind::Fabric,
                                SurfaceKind::Water};

// Averages, over n pixel pairs, the summed absolute difference of the three low channels, so one
// pair can add up to 765. A coordinate of -1 stands for the running index: x0 = 31, y0 = -1 walks
// down column 31.
double MeanStep(const Image& img, int x0, int y0, int x1, int y1, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        auto a = img.PixelRgba8(x0 == -1 ? i : x0, y0 == -1 ? i : y0), b = img.PixelRgba8(x1 == -1 ? i : x1, y1 == -1 ? i : y1);
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a >> (8 * c) & 255) - int(b >> (8 * c) & 255));
    }
    return sum / n;
}

// Every kind tiles without a seam (the step across the wrap is like a step inside), is the same
// on every run, and differs from the other kinds.
TEST(ProceduralTexture, KindsTileSeamlesslyAndAreDeterministic) {
    const int n = 64;
    std::vector<Image> made;
    for (SurfaceKind kind : kAll) {
        SCOPED_TRACE(ProceduralTexture::Name(kind));
        Image img = ProceduralTexture::Generate(kind, n);
        ASSERT_EQ(img.Width(), n);
        EXPECT_EQ(Image::DifferingFraction(img, ProceduralTexture::Generate(kind, n), 0), 0.0);
        const double inside = (MeanStep(img, n / 2 - 1, -1, n / 2, -1, n) + MeanStep(img, -1, n / 2 - 1, -1, n / 2, n)) / 2;
        const double across = (MeanStep(img, n - 1, -1, 0, -1, n) + MeanStep(img, -1, n - 1, -1, 0, n)) / 2;
        // The allowance scales with the surface's own roughness: an inside step of 10 permits a
        // wrap step below 31. The constant 6 keeps nearly flat surfaces from failing on tiny
        // differences.
        EXPECT_LT(across, inside * 2.5 + 6) << "seam across the wrap";
        // Only the maps made so far are compared, so each pair of kinds is checked once.
        for (const Image& other : made) EXPECT_GT(Image::DifferingFraction(img, other, 8), 0.3);
        made.push_back(std::move(img));
    }
}

TEST(ProceduralTexture, SizeIsAPowerOfTwoInRangeAndTexturesAreShared) {
    EXPECT_EQ(ProceduralTexture::Generate(SurfaceKind::Sand, 300).Width(), 256);
    EXPECT_EQ(ProceduralTexture::Generate(SurfaceKind::Sand, 2).Width(), 16);
    EXPECT_EQ(ProceduralTexture::Generate(SurfaceKind::Sand, 5000).Width(), 1024);
    auto a = ProceduralTexture::Get(SurfaceKind::Brick);
    EXPECT_EQ(a, ProceduralTexture::Get(SurfaceKind::Brick));
    EXPECT_EQ(a->Wrap(), TextureWrap::Repeat); // repeat + linear: the renderer builds mipmaps
    EXPECT_EQ(a->Filter(), TextureFilter::Linear);
}

TEST(TileNoise, WrapsAtItsPeriodAndStaysInRange) {
    for (float x = 0; x < 8; x += 0.37f)
        for (float y = 0; y < 8; y += 0.41f) {
            float v = TileFbm(x, y, 8, 4, 3);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            // Shifts one period forward in x and two back in y, so negative coordinates are
            // covered too.
            EXPECT_NEAR(TileNoise(x, y, 8, 3), TileNoise(x + 8, y - 16, 8, 3), 1e-5f);
        }
}

} // namespace
} // namespace platform
