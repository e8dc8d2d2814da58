/*
 * Checks the world box of a turned and stretched local box against hand-worked extents, and the
 * frustum test against boxes around a fixed camera.
 */
#include "platform/render/WorldBounds.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/CameraMath.h"

namespace platform {
namespace {

TEST(WorldBounds, RotatedAndScaledBoxEnclosesItsCorners) {
    glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), {10, 0, 0}), glm::radians(45.0f), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(2, 1, 1));
    WorldBounds b = WorldBounds::Of({-1, 0, -1}, {1, 2, 1}, m);
    // Gives about 2.121, so the x range starts near 7.879 after the shift by 10.
    const float reach = (2 + 1) * std::sqrt(0.5f); // half-width 2 and half-depth 1 turned by 45 degrees
    EXPECT_NEAR(b.min.x, 10 - reach, 1e-4f);
    EXPECT_NEAR(b.max.z, reach, 1e-4f);
    EXPECT_NEAR(b.min.y, 0, 1e-5f);
    EXPECT_NEAR(b.max.y, 2, 1e-5f);
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsWhatIsBehindOrBeyond) {
    // The camera looks along -z, so boxes ahead have negative z. In the ground case all eight
    // corners lie behind the camera or past the far distance of 100, so testing corners alone
    // would lose it.
    glm::mat4 view = glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 2, -1), glm::vec3(0, 1, 0));
    Frustum f(CameraMath::Perspective(60, 16.0f / 9, 0.3f, 100) * view);
    struct Case {
        glm::vec3 lo, hi;
        bool seen;
    } cases[] = {
        {{-1, 0, -11}, {1, 2, -9}, true},     // ahead
        {{-1, 0, 9}, {1, 2, 11}, false},      // behind
        {{-1, 0, -300}, {1, 2, -200}, false}, // past the far plane
        {{50, 0, -11}, {52, 2, -9}, false},   // far off to the right
        {{-500, -1, -500}, {500, 0, 500}, true}, // the ground the camera stands on
    };
    for (const Case& c : cases) EXPECT_EQ(f.Intersects({c.lo, c.hi}), c.seen) << c.lo.x << "," << c.lo.z;
}

} // namespace
} // namespace platform
