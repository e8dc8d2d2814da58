/*
 * Draws small offscreen frames with GlRenderer and checks single pixels, whole-image differences
 * and the draw call count. One window, renderer and painter serve the whole suite, while a fresh
 * fixture object gives each test its own materials. A test typically takes a RenderFrame from
 * Scene(), changes it, passes it through Render() and reads colours back with At(). Project()
 * turns a world point into the pixel to sample, so sample positions follow the camera instead of
 * being fixed by hand.
 */
#include "platform/render/GlRenderer.h"

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/CameraMath.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/Painter2D.h"
#include "platform/render/Primitives.h"
#include "platform/window/internal/SdlWindow.h"

namespace platform {
namespace {

// Render(), Project() and the camera's aspect ratio all use this size; if they disagreed,
// projected points would land on the wrong pixels.
constexpr int W = 320, H = 180;

struct Rgb {
    int r, g, b;
};

// Red sits in the lowest byte of the packed pixel, then green, then blue; alpha is dropped. (0,0)
// is the top-left corner.
Rgb At(const Image& img, int x, int y) {
    std::uint32_t p = img.PixelRgba8(x, y);
    return {int(p & 255), int(p >> 8 & 255), int(p >> 16 & 255)};
}

// Integer brightness with weights 3, 6 and 1 that sum to 10, so the result stays within 0..255:
// (200, 50, 50) gives (600 + 300 + 50) / 10 = 95.
int Luma(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

class GlRendererTest : public ::testing::Test {
protected:
    // The window is opened before the renderer's Init because OpenGL calls need a current context.
    // A failed ASSERT returns early, so the later pointers stay null.
    static void SetUpTestSuite() {
        window = new SdlWindow();
        WindowOptions o;
        o.width = W;
        o.height = H;
        o.driver = VideoDriver::Offscreen;
        o.resizable = false;
        std::string error;
        ASSERT_TRUE(window->Open(o, &error)) << error;
        renderer = new GlRenderer();
        ASSERT_TRUE(renderer->Init(&error)) << error;
        painter = new Painter2D();
        painter->Init();
    }
    // Destroys in reverse order of creation, so the window outlives the objects that draw with it.
    static void TearDownTestSuite() {
        delete painter;
        delete renderer;
        delete window;
    }

    // A floor, a box casting a shadow towards -x, the sun high in +x, a camera looking down -Z.
    RenderFrame Scene() {
        // The box is the last item, at index 1: tests remove it with pop_back() or change it
        // through items[1], so the order of these pushes matters. The items point at this
        // fixture's materials, so edits made to boxMat after this call still show in the next
        // Render().
        RenderFrame f;
        CameraPass cam;
        cam.position = {0, 3, 8};
        cam.view = glm::lookAt(cam.position, glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0));
        cam.projection = CameraMath::Perspective(60, float(W) / H, 0.3f, 100);
        f.cameras.push_back(cam);
        floorMat.color = {0.6f, 0.6f, 0.6f};
        boxMat.color = {0.8f, 0.2f, 0.2f};
        f.items.push_back({Primitives::Get(PrimitiveType::Plane).get(), &floorMat, glm::mat4(1)});
        // The unit box is scaled first and then moved, so it stands on the floor from y = 0 to y =
        // 2 and spans -0.5..0.5 in x and z.
        f.items.push_back({Primitives::Get(PrimitiveType::Box).get(), &boxMat,
                           glm::scale(glm::translate(glm::mat4(1), {0, 1, 0}), glm::vec3(1, 2, 1))});
        // This is the direction the light travels: down and towards -x at 45 degrees. The box's
        // upper edge at x = -0.5, y = 2 therefore casts its shadow out to x = -2.5 on the floor.
        f.settings.sunDirection = glm::normalize(glm::vec3(-1, -1, 0));
        f.settings.skybox = std::make_shared<Skybox>();
        return f;
    }

    // Draws and reads back at once, so the returned image belongs to this frame and not to a later
    // one.
    Image Render(const RenderFrame& f) {
        renderer->Render(f, W, H);
        auto img = renderer->ReadPixels();
        EXPECT_TRUE(img.has_value());
        // When the variable names a folder, the picture is also saved there under the test's name;
        // a test that renders several times keeps only its last picture.
        if (const char* dir = std::getenv("BLACKLINE_TEST_IMAGES")) {
            img->SavePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        }
        return img ? *img : Image();
    }

    // Gives the pixel, counted from the top-left, where the first camera sees a world point. The
    // conversion to integers drops the fraction. The frame must have at least one camera.
    glm::ivec2 Project(const RenderFrame& f, glm::vec3 world) {
        glm::vec3 v = CameraMath::WorldToViewport(f.cameras[0].view, f.cameras[0].projection, world);
        glm::vec2 s = CameraMath::ViewportToScreen(glm::vec2(v), glm::vec2(W, H));
        return glm::ivec2(s);
    }

    Material floorMat, boxMat;
    // These are shared by all tests in the suite, so settings made on the renderer or painter
    // carry over to the next test.
    static SdlWindow* window;
    static GlRenderer* renderer;
    static Painter2D* painter;
};

SdlWindow* GlRendererTest::window = nullptr;
GlRenderer* GlRendererTest::renderer = nullptr;
Painter2D* GlRendererTest::painter = nullptr;

TEST_F(GlRendererTest, LitSceneShowsSkyObjectsAndShadow) {
    RenderFrame f = Scene();
    Image img = Render(f);
    ASSERT_EQ(img.Width(), W);
    Rgb sky = At(img, W / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "sky is bluish at the top";
    // The point lies on the box's front face at z = 0.5, which looks towards the camera at z = 8.
    Rgb box = At(img, Project(f, {0, 1.2f, 0.5f}).x, Project(f, {0, 1.2f, 0.5f}).y);
    EXPECT_GT(box.r, box.g * 2) << "the red box is visible";
    // From (-2, 0, 0) a ray back towards the sun meets the box's side x = -0.5 at height 1.5,
    // below its top at 2, so the point is shadowed. Its mirror point at x = 2 has a free path to
    // the sun. The margin of 20 keeps small shading differences from passing as a shadow.
    glm::ivec2 shadowPx = Project(f, {-2.0f, 0, 0});
    glm::ivec2 litPx = Project(f, {2.0f, 0, 0});
    EXPECT_LT(Luma(At(img, shadowPx.x, shadowPx.y)) + 20, Luma(At(img, litPx.x, litPx.y)))
        << "the floor behind the box (away from the sun) is in shadow";
}

TEST_F(GlRendererTest, SameFrameGivesIdenticalPixels) {
    RenderFrame f = Scene();
    Image a = Render(f);
    Image b = Render(f);
    // With tolerance 0 a single channel off by one fails the test, so any state leaking from the
    // first render into the second shows up.
    EXPECT_EQ(Image::DifferingFraction(a, b, 0), 0.0);
}

TEST_F(GlRendererTest, FrameWithoutCamerasIsBlackUnderTheOverlay) {
    RenderFrame f = Scene();
    // Without a camera neither sky nor scene may be drawn, although the items and settings are
    // still in the frame.
    f.cameras.clear();
    painter->BeginFrame(W, H);
    painter->FillRect({10, 10, 40, 20}, Color(0, 1, 0));
    painter->EndFrame();
    f.overlay = painter;
    Image img = Render(f);
    Rgb c = At(img, W / 2, H / 2);
    EXPECT_EQ(c.r + c.g + c.b, 0);
    Rgb ui = At(img, 30, 20);
    EXPECT_GT(ui.g, 250);
    EXPECT_LT(ui.r, 5);
}

TEST_F(GlRendererTest, SkyboxSwitchAndClearModes) {
    RenderFrame f = Scene();
    auto red = std::make_shared<Skybox>();
    // All three sky colours are equal and the sun disc has no size, so the sampled pixel is red
    // whatever direction it looks in.
    red->top = red->horizon = red->ground = Color(1, 0, 0);
    red->sunSize = 0;
    f.settings.skybox = red;
    Rgb a = At(Render(f), W / 2, 2);
    EXPECT_GT(a.r, 240);
    EXPECT_LT(a.b, 10);
    // The red skybox stays set, so a blue pixel proves that the clear mode overrides it.
    f.cameras[0].clear = CameraClear::SolidColor;
    f.cameras[0].background = Color(0, 0, 1);
    Rgb b = At(Render(f), W / 2, 2);
    EXPECT_GT(b.b, 240);
    EXPECT_LT(b.r, 10);
}

TEST_F(GlRendererTest, CullingMaskAndTransparency) {
    RenderFrame f = Scene();
    glm::ivec2 p = Project(f, {0, 1.2f, 0.5f});
    f.items[1].layer = 5;
    // Clears only bit 5 of the mask, the bit for the box's layer; the floor is still drawn.
    f.cameras[0].cullingMask = ~(1u << 5);
    Rgb hidden = At(Render(f), p.x, p.y);
    EXPECT_LT(hidden.r, hidden.g + 30) << "the box on a culled layer is not drawn";

    f.cameras[0].cullingMask = ~0u;
    boxMat.transparent = true;
    boxMat.color = {1, 0, 0, 0.5f};
    // Unlit pure red has no green of its own, so green found at this pixel must come from what
    // lies behind the box.
    boxMat.lit = false;
    Rgb half = At(Render(f), p.x, p.y);
    EXPECT_GT(half.r, half.g + 40);
    EXPECT_GT(half.g, 40) << "the background shows through";
}

TEST_F(GlRendererTest, TexturedMaterialSamplesWithBottomLeftOrigin) {
    RenderFrame f;
    CameraPass cam;
    cam.view = glm::lookAt(glm::vec3(0, 0, 1), glm::vec3(0), glm::vec3(0, 1, 0));
    cam.projection = glm::ortho(-0.5f, 0.5f, -0.5f, 0.5f, 0.1f, 10.0f);
    cam.clear = CameraClear::SolidColor;
    f.cameras.push_back(cam);
    // Three texels are blue and only the image's top-left is red, so a vertical or horizontal flip
    // would move the red away from the sampled corner. Nearest filtering keeps each texel a flat
    // block.
    Image top(2, 2, Color(0, 0, 1));
    top.SetPixel(0, 0, Color(1, 0, 0)); // image's top-left
    Material m;
    m.lit = false;
    m.texture = std::make_shared<Texture>(top, TextureFilter::Nearest, TextureWrap::Clamp);
    f.items.push_back({Primitives::Get(PrimitiveType::Quad).get(), &m, glm::mat4(1)});
    Image img = Render(f);
    // The quad fills a square in the middle of the wide target: its top-left shows the red texel.
    int x0 = (W - H) / 2;
    // With H = 180 the samples are (75, 5) and (245, 175), one in the top-left quarter of the
    // target and one in the bottom-right.
    EXPECT_GT(At(img, x0 + 5, 5).r, 240);
    EXPECT_GT(At(img, x0 + H - 5, H - 5).b, 240);
}

// A row of boxes drawn one by one, as one instanced item, and merged into one mesh must look
// the same, shadows included; a box wholly behind the camera costs no draw call.
TEST_F(GlRendererTest, InstancedAndMergedBoxesMatchSeparateDraws) {
    RenderFrame separate = Scene();
    separate.items.pop_back();
    std::vector<glm::mat4> models;
    // Box centres lie at x = -3.2, -1.6, 0, 1.6 and 3.2, raised by half a box so that they rest on
    // the floor.
    for (int i = -2; i <= 2; ++i) models.push_back(glm::translate(glm::mat4(1), {i * 1.6f, 0.5f, 0}));
    for (const glm::mat4& m : models) separate.items.push_back({Primitives::Get(PrimitiveType::Box).get(), &boxMat, m});
    Image a = Render(separate);

    RenderFrame instanced = Scene();
    instanced.items.pop_back();
    InstancedItem row;
    row.mesh = Primitives::Get(PrimitiveType::Box).get();
    row.material = &boxMat;
    // The item points at the vector instead of holding the matrices, so models must stay alive and
    // unchanged until the render is done.
    row.models = &models;
    // Bounds cover the whole row in world space: the outermost centre 3.2 plus half a box gives
    // 3.7. Bounds that are too small could get visible boxes culled.
    row.boundsMin = {-3.7f, 0, -0.5f};
    row.boundsMax = {3.7f, 1, 0.5f};
    instanced.instanced.push_back(row);
    Image b = Render(instanced);
    // Allows a few edge pixels to differ: at 320 x 180, fewer than 0.2 percent of 57600 pixels
    // means at most 115.
    EXPECT_LT(Image::DifferingFraction(a, b, 3), 0.002);

    MeshBatch batch;
    auto shared = std::make_shared<Material>(boxMat);
    for (const glm::mat4& m : models) batch.Add(shared, *Primitives::Get(PrimitiveType::Box), m);
    std::vector<MeshBatch::Merged> merged = batch.Take();
    ASSERT_LE(merged.size(), 2u); // the row straddles a cell edge at x = 0
    RenderFrame mergedFrame = Scene();
    mergedFrame.items.pop_back();
    // The merged vertices already contain each box's transform, hence the identity matrix. The
    // frame borrows the meshes and materials from merged, which must outlive the render.
    for (const auto& part : merged) mergedFrame.items.push_back({part.mesh.get(), part.material.get(), glm::mat4(1)});
    Image c = Render(mergedFrame);
    EXPECT_LT(Image::DifferingFraction(a, c, 3), 0.002);

    RenderFrame behind = Scene();
    // Shadows are off so that the count cannot include draws into the shadow map.
    behind.settings.shadows = false;
    renderer->Render(behind, W, H);
    const int before = renderer->DrawCallsLastFrame();
    // The camera stands at z = 8 and looks towards -Z, so a box around z = 30 is wholly behind it.
    behind.items.push_back({Primitives::Get(PrimitiveType::Box).get(), &boxMat, glm::translate(glm::mat4(1), {0, 1, 30})});
    renderer->Render(behind, W, H);
    EXPECT_EQ(renderer->DrawCallsLastFrame(), before);
}

} // namespace
} // namespace platform
