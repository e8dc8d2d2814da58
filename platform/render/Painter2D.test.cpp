/*
 * Checks the 2D painter without a GPU by recording a frame and measuring the vertices that land in
 * its ImGui draw lists. Most drawing tests follow one path: BeginFrame, a draw call, EndFrame,
 * then Bounds, which reduces the recorded data to a box that is compared with pixel positions
 * worked out by hand. Text layout is checked through MeasureText, which needs no frame. The
 * fixture's tests share one painter, so each frame has to be ended before its data is read.
 */
#include "platform/render/Painter2D.h"

#include "platform/input/TouchControls.h"
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cfloat>

#include <gtest/gtest.h>
#include <imgui.h>

namespace platform {
namespace {

struct Box {
    // Starts inside out, so the first vertex sets both corners. With no vertices the corners mean
    // nothing, which is why tests look at the count before the box.
    glm::vec2 min{FLT_MAX}, max{-FLT_MAX};
    int vertices = 0;
};

// Bounds of the vertices recorded with a given texture (with any when `anyTexture`).
Box Bounds(const Painter2D& p, const Texture* texture, bool anyTexture = false) {
    Box b;
    const auto* data = static_cast<const ImDrawData*>(p.DrawData());
    // Without draw data the loop is skipped and the result is a box with zero vertices.
    for (int n = 0; data && n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // The painter's texture ids are compared directly with Texture pointers, which is how
            // one image or the font is told apart from the rest.
            if (!anyTexture && cmd.GetTexID() != texture) continue;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Indices are relative to the command's own vertex offset, so both offsets are
                // needed. A vertex shared by two triangles is counted twice, so the count is only
                // good for telling something from nothing.
                const ImDrawVert& v = list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i] + cmd.VtxOffset];
                b.min = glm::min(b.min, glm::vec2(v.pos.x, v.pos.y));
                b.max = glm::max(b.max, glm::vec2(v.pos.x, v.pos.y));
                ++b.vertices;
            }
        }
    }
    return b;
}

class Painter2DTest : public ::testing::Test {
protected:
    // Fonts are loaded once for the whole suite. The default options must find their font files,
    // or the expectation here fails with the painter's message.
    static void SetUpTestSuite() {
        painter = new Painter2D();
        std::string error;
        EXPECT_TRUE(painter->Init({}, &error)) << error;
    }
    static void TearDownTestSuite() { delete painter; }
    static Painter2D* painter;
};
Painter2D* Painter2DTest::painter = nullptr;

TEST_F(Painter2DTest, FillAmountsCoverTheExpectedPartOfTheRectangle) {
    auto tex = std::make_shared<Texture>(Image(2, 2, Color::White()));
    const Rect2D r{100, 100, 200, 100};
    struct Case {
        const char* name;
        ImageStyle style;
        glm::vec2 min, max;
    };
    auto fill = [](FillMethod m, float amount, int origin, bool cw = true) {
        ImageStyle s;
        s.filled = true;
        s.fillMethod = m;
        s.fillAmount = amount;
        s.fillOrigin = origin;
        s.clockwise = cw;
        return s;
    };
    // Expected corners are in pixels with y down, for a rectangle from (100, 100) to (300, 200). A
    // quarter from the right is 0.25 * 200 = 50 pixels wide, so x runs from 250 to 300. A
    // clockwise quarter from the bottom centre sweeps towards the left and fills the lower left
    // quarter. Half of a Radial90 fill ends on the diagonal, and that triangle already spans the
    // full bounds.
    const Case cases[] = {
        {"not filled", ImageStyle{}, {100, 100}, {300, 200}},
        {"horizontal from the left", fill(FillMethod::Horizontal, 0.5f, 0), {100, 100}, {200, 200}},
        {"horizontal from the right", fill(FillMethod::Horizontal, 0.25f, 1), {250, 100}, {300, 200}},
        {"vertical from the bottom", fill(FillMethod::Vertical, 0.5f, 0), {100, 150}, {300, 200}},
        {"radial 360 quarter from the bottom, clockwise", fill(FillMethod::Radial360, 0.25f, 0), {100, 150}, {200, 200}},
        {"radial 360 quarter from the top, counter-clockwise", fill(FillMethod::Radial360, 0.25f, 2, false), {100, 100}, {200, 150}},
        {"radial 360 half from the bottom", fill(FillMethod::Radial360, 0.5f, 0), {100, 100}, {200, 200}},
        {"radial 360 full", fill(FillMethod::Radial360, 1.0f, 0), {100, 100}, {300, 200}},
        {"radial 90 half from the bottom-left", fill(FillMethod::Radial90, 0.5f, 0), {100, 100}, {300, 200}},
        {"radial 180 half from the bottom", fill(FillMethod::Radial180, 0.5f, 0), {100, 100}, {200, 200}},
    };
    for (const Case& c : cases) {
        painter->BeginFrame(640, 360);
        painter->DrawImage(r, tex, c.style);
        painter->EndFrame();
        Box b = Bounds(*painter, tex.get());
        ASSERT_GT(b.vertices, 0) << c.name;
        EXPECT_NEAR(glm::distance(b.min, c.min), 0, 0.5f) << c.name << " min " << b.min.x << "," << b.min.y;
        EXPECT_NEAR(glm::distance(b.max, c.max), 0, 0.5f) << c.name << " max " << b.max.x << "," << b.max.y;
    }
    // Tested apart from the table because an empty fill has no corners to compare.
    painter->BeginFrame(640, 360);
    painter->DrawImage(r, tex, fill(FillMethod::Radial360, 0, 0));
    painter->EndFrame();
    EXPECT_EQ(Bounds(*painter, tex.get()).vertices, 0) << "a fill of 0 draws nothing";
}

TEST_F(Painter2DTest, TouchControlsDrawOnlyWhileOnFromTheStickToTheButtonsLeftOfTheHudBand) {
    TouchControls touch;
    const glm::vec2 screen{1280, 720};
    auto draw = [&] {
        painter->BeginFrame(1280, 720);
        UiPainter::DrawTouchControls(touch, *painter, screen);
        painter->EndFrame();
        return Bounds(*painter, nullptr, true);
    };
    // This first call relies on the controls being off in a newly made TouchControls.
    EXPECT_EQ(draw().vertices, 0) << "switched off, nothing is drawn";
    touch.enabled = true;
    const Box on = draw();
    ASSERT_GT(on.vertices, 0);
    // Leftmost: the stick's ring; rightmost: a button's, short of the band kept for the HUD.
    const float stickLeft = (touch.stickCentre.x - touch.stickRadius) * screen.y;
    // Sizes and the stick's x are fractions of the screen height, so they scale by 720 here even
    // when measured across the width. The rightmost edge is found over all the buttons because
    // their order is not relied on.
    float buttonsRight = 0.0f;
    for (const TouchButton& b : touch.buttons)
        buttonsRight = std::max(buttonsRight, touch.ToPixels(b.centre, screen).x + b.radius * screen.y);
    EXPECT_NEAR(on.min.x, stickLeft, 2.0f);
    EXPECT_NEAR(on.max.x, buttonsRight, 2.0f);
    EXPECT_LT(on.max.x, screen.x - TouchControls::kHudBand * screen.y);
}

TEST_F(Painter2DTest, RotatedImageTurnsAroundItsPivot) {
    auto tex = std::make_shared<Texture>(Image(2, 2, Color::White()));
    ImageStyle s;
    // A quarter turn around the default pivot, the rectangle's centre, swaps the 200 by 20 sides.
    // The centre stays at y = 100 + 20 / 2 = 110.
    s.rotation = 3.14159265f / 2;
    painter->BeginFrame(640, 360);
    painter->DrawImage({100, 100, 200, 20}, tex, s);
    painter->EndFrame();
    Box b = Bounds(*painter, tex.get());
    EXPECT_NEAR(b.max.x - b.min.x, 20, 0.5f);
    EXPECT_NEAR(b.max.y - b.min.y, 200, 0.5f);
    EXPECT_NEAR((b.min.y + b.max.y) / 2, 110, 0.5f);
}

TEST_F(Painter2DTest, TextMeasuresWrapsAndHonoursMarkup) {
    TextStyle t;
    t.size = 20;
    glm::vec2 one = painter->MeasureText("Mission complete", t);
    EXPECT_GT(one.x, 100);
    EXPECT_NEAR(one.y, 20, 0.01f);
    // At 70% of its one-line width the text no longer fits and breaks into two lines of 20 pixels
    // each.
    glm::vec2 wrapped = painter->MeasureText("Mission complete", t, one.x * 0.7f);
    EXPECT_NEAR(wrapped.y, 40, 0.01f) << "two lines";
    EXPECT_LT(wrapped.x, one.x);
    // Four lines, the third of them empty, at 20 pixels each make 80.
    EXPECT_NEAR(painter->MeasureText("a\nb\n\nc", t).y, 80, 0.01f) << "empty lines keep their height";
    EXPECT_NEAR(painter->MeasureText("<size=120>57%</size>", t).y, 120, 0.01f);
    t.richText = false;
    // With markup off the tags are measured as ordinary characters, 20 of them against 3, hence
    // more than three times the width.
    EXPECT_GT(painter->MeasureText("<size=120>57%</size>", t).x, painter->MeasureText("57%", t).x * 3);
    t.richText = true;
    glm::vec2 plain = painter->MeasureText("Headshot", t);
    t.bold = true;
    EXPECT_GT(painter->MeasureText("Headshot", t).x, plain.x) << "bold face is wider";

    painter->BeginFrame(640, 360);
    TextStyle centred;
    centred.anchor = TextAnchor::MiddleCenter;
    painter->DrawText({0, 0, 640, 360}, "X", centred);
    painter->EndFrame();
    Box glyphs = Bounds(*painter, painter->FontTexture());
    ASSERT_GT(glyphs.vertices, 0);
    EXPECT_NEAR((glyphs.min.x + glyphs.max.x) / 2, 320, 3);
    EXPECT_NEAR((glyphs.min.y + glyphs.max.y) / 2, 180, 6);
}

TEST(Painter2D, MissingFontFallsBackAndReports) {
    Painter2D p;
    FontOptions f;
    f.regularPath = "/nonexistent/font.ttf";
    std::string error;
    // Init reports failure, yet the painter stays usable: the built-in font still gives text a
    // width.
    EXPECT_FALSE(p.Init(f, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_GT(p.MeasureText("still measures", {}).x, 0);
}

} // namespace
} // namespace platform
