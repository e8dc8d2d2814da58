/*
 * Checks the camera conversions, the contents of a built frame and the ownership of renderer
 * materials, on one small scene run through the Engine. Before each test the fixture sets a
 * 1280x720 screen, loads the scene and runs one frame; afterwards it resets the Engine, so that a
 * test can switch objects off or turn the camera without upsetting the next. The expected
 * coordinates follow from that screen size and the positions in BuildScene.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/window/Screen.h"

namespace platform {
namespace {

// A camera at (0, 1, -10) looking along +Z, a box 10 units ahead, a sun pointing down.
void BuildScene(Scene& s) {
    Object& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 1, -10});
    cam.AddComponent<Camera>();
    Object& side = s.CreateObject("Side Camera");
    // Depth 5 against the main camera's default 0 puts this one second in the frame.
    side.AddComponent<Camera>().depth = 5;
    side.GetComponent<Camera>()->rect = {0.75f, 0.75f, 0.25f, 0.25f};
    CreatePrimitive(s, PrimitiveType::Box, "Box", Color(1, 0, 0)).transform().SetPosition({0, 1, 0});
    Object& sun = s.CreateObject("Sun");
    sun.transform().LookAt({0, -1, 0});
    sun.AddComponent<Light>();
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        // The aspect ratio and the pixel results depend on this size: 1280 / 720 is the 16 / 9
        // used in the cases below.
        Screen::SetSize(1280, 720);
        Engine::Get().SetBuildList({{"Camera", BuildScene}});
        Engine::Get().LoadSceneNow(0);
        Engine::Get().Frame(1.0f / 30);
    }
    ~CameraTest() override { Engine::Get().Reset(); }
    static Object& Find(const char* name) { return *Engine::Get().activeScene().FindPath(name); }
    static Camera& Main() { return *Camera::main(); }
};

TEST_F(CameraTest, ConversionsFollowTheObjectsAxes) {
    Camera& c = Main();
    EXPECT_EQ(&c.object(), &Find("Main Camera"));
    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
    };
    // About 5.77, so at the box's distance the camera at y = 1 sees from y = -4.77 to y = 6.77.
    float halfHeight = 10 * std::tan(glm::radians(30.0f)); // 60 degree vertical field at 10 units
    const Case cases[] = {
        {{0, 1, 0}, {0.5f, 0.5f, 10}},                           // ahead
        {{0, 1 + halfHeight, 0}, {0.5f, 1.0f, 10}},              // top edge
        {{halfHeight * 16 / 9, 1, 0}, {1.0f, 0.5f, 10}},         // +X is on the right
        {{0, 1, -20}, {0.5f, 0.5f, -10}},                        // behind
    };
    for (const Case& k : cases) {
        glm::vec3 v = c.WorldToViewportPoint(k.world);
        EXPECT_NEAR(glm::distance(v, k.viewport), 0, 1e-3) << v.x << "," << v.y << "," << v.z;
        // The way back is checked for the points in front; the one behind is tested in one
        // direction.
        if (k.viewport.z > 0) {
            EXPECT_NEAR(glm::distance(c.ViewportToWorldPoint(k.viewport), k.world), 0, 1e-3);
        }
    }
    // World x = 0 is the middle column, 1280 / 2 = 640, and the top edge of the view is pixel row
    // 0.
    glm::vec3 s = c.WorldToScreenPoint({0, 1 + halfHeight, 0});
    EXPECT_NEAR(s.x, 640, 0.1f);
    EXPECT_NEAR(s.y, 0, 0.1f) << "screen points count from the top";
    // The centre pixel must give a ray straight along the object's forward.
    Ray r = c.ScreenPointToRay({640, 360});
    EXPECT_NEAR(glm::distance(r.direction, glm::vec3(0, 0, 1)), 0, 1e-4);

    c.transform().SetEulerAngles({0, 90, 0}); // now facing +X
    // The camera still stands at (0, 1, -10), so this point is now 10 units straight ahead.
    EXPECT_NEAR(c.WorldToViewportPoint({10, 1, -10}).z, 10, 1e-3);
    EXPECT_GT(c.WorldToViewportPoint({10, 1, -15}).x, 0.5f) << "-Z is on the right when facing +X";
}

TEST_F(CameraTest, FrameHoldsEnabledCamerasByDepthAndActiveRenderers) {
    RenderFrame f = RenderSystem::Get().BuildFrame();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_EQ(f.cameras[1].viewport, glm::vec4(0.75f, 0.75f, 0.25f, 0.25f)) << "the higher depth draws last";
    // The box is the one mesh in the scene; the cameras and the sun add no items.
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_EQ(f.items[0].material->color, Color(1, 0, 0));
    EXPECT_NEAR(glm::distance(f.settings.sunDirection, glm::vec3(0, -1, 0)), 0, 1e-4) << "the light shines along its forward";

    // Mixes two ways of switching off, disabling a component and deactivating a whole object; both
    // must take their part out of the next frame.
    Find("Main Camera").GetComponent<Camera>()->SetEnabled(false);
    Find("Box").GetComponent<MeshRenderer>()->SetEnabled(false);
    Find("Sun").SetActive(false);
    f = RenderSystem::Get().BuildFrame();
    EXPECT_EQ(f.cameras.size(), 1u);
    EXPECT_EQ(Camera::main(), nullptr) << "no enabled camera is tagged MainCamera";
    EXPECT_TRUE(f.items.empty());
    EXPECT_FALSE(f.settings.sunEnabled);

    // The renderer is on again, so the empty list below is due to the inactive object alone.
    Find("Box").GetComponent<MeshRenderer>()->SetEnabled(true);
    Find("Box").SetActive(false);
    EXPECT_TRUE(RenderSystem::Get().BuildFrame().items.empty()) << "an inactive object draws nothing";
}

TEST_F(CameraTest, RendererMaterialIsOwnedOnWriteAndCopiesShareUntilThen) {
    MeshRenderer& r = *Find("Box").GetComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>();
    r.sharedMaterial = shared;
    // Copying a renderer copies the pointer to the material; the split comes later, at the call of
    // material().
    MeshRenderer copy(r);
    EXPECT_EQ(copy.sharedMaterial, shared);
    copy.material().color = Color(0, 0, 1);
    EXPECT_EQ(shared->color, Color::White()) << "writing a renderer's own material leaves the shared one";
    EXPECT_NE(copy.sharedMaterial, shared);
    Material& m = copy.material();
    // A known shader name sets three look flags together: unlit, transparent and double-sided.
    EXPECT_TRUE(m.SetShader("Sprites/Default"));
    EXPECT_TRUE(!m.lit && m.transparent && m.doubleSided);
    EXPECT_FALSE(m.SetShader("Custom/Unknown"));
    EXPECT_TRUE(!m.lit && m.transparent) << "an unknown shader keeps the look";
    Find("Box").GetComponent<MeshFilter>()->SetMeshName("Sphere");
    EXPECT_EQ(Find("Box").GetComponent<MeshFilter>()->meshName(), "Sphere");
    Find("Box").GetComponent<MeshFilter>()->SetMeshName("Teapot");
    EXPECT_EQ(Find("Box").GetComponent<MeshFilter>()->meshName(), "Sphere") << "unknown names change nothing";
}

} // namespace
} // namespace platform
