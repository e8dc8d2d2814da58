/*
 * Checks the arrow's place, roll, size and choice of target by projecting it back through the main
 * camera. Put moves the target relative to the camera and runs a frame, so the asserts after it
 * see an updated arrow. SetUp just prepares the scene hook; each test calls Load itself, after any
 * change to withTarget or to the hook.
 */
#include "game/hazards/ArrowTest.h"

#include "game/hazards/HazardTestScene.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hazardtest;

namespace {

// The player stands at the origin looking along +Z; the arrow hangs under the main camera.
class ArrowTestTest : public HazardTest {
protected:
    ArrowTest* arrow = nullptr;
    Object* target = nullptr;
    bool withTarget = true;

    void SetUp() override {
        HazardTest::SetUp();
        extra = [this](platform::Scene& s) {
            target = &s.CreateObject("Objective");
            Object& a = camera->CreateChild("Arrow");
            arrow = &a.AddComponent<ArrowTest>();
            if (withTarget) arrow->goTarget = target;
        };
    }
    platform::Camera& Cam() const { return *camera->GetComponent<platform::Camera>(); }
    glm::vec3 OnScreen() const { return Cam().WorldToViewportPoint(arrow->transform().position()); }
    float Roll() const {
        float z = arrow->transform().localEulerAngles().z;
        // Maps 270 to -90, so that turns to the right compare as negative angles.
        return z > 180.0f ? z - 360.0f : z;
    }
    void Put(glm::vec3 at) {
        target->transform().SetPosition(camera->transform().position() + at);
        Frames(1);
    }
};

TEST_F(ArrowTestTest, TheArrowSitsInsideTheScreenEdgeTowardsAnOffScreenTarget) {
    Load();
    const float lo = ArrowTest::kEdgeInset, hi = 1.0f - ArrowTest::kEdgeInset;
    struct Case {
        const char* what;
        glm::vec3 at;
        glm::vec2 viewport;
        float roll;
    };
    // Each target is 100 units aside but still 1 ahead, because a depth below the near plane would
    // leave the arrow unmoved.
    const Case cases[] = {
        {"right", {100, 0, 1}, {hi, 0.5f}, -90.0f},
        {"left", {-100, 0, 1}, {lo, 0.5f}, 90.0f},
        {"above", {0, 100, 1}, {0.5f, hi}, 0.0f},
        {"below", {0, -100, 1}, {0.5f, lo}, 180.0f},
    };
    for (const Case& c : cases) {
        Put(c.at);
        const glm::vec3 v = OnScreen();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-3f) << c.what;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-3f) << c.what;
        EXPECT_NEAR(v.z, Cam().nearClipPlane + ArrowTest::kBeyondNearPlane, 1e-4f) << c.what;
        // Straight down may read as 180 or -180, which is the same turn, so both count as 180.
        EXPECT_NEAR(std::abs(Roll()) == 180.0f ? 180.0f : Roll(), c.roll, 1e-2f) << c.what;
        EXPECT_GT(arrow->transform().localScale().x, 0.0f) << c.what;
    }
}

// Its length on screen is a HUD mark's, whatever the camera's near plane.
TEST_F(ArrowTestTest, TheArrowKeepsItsScreenSizeWhateverTheNearPlane) {
    Load();
    for (float nearPlane : {0.05f, 0.3f, 1.0f}) {
        Cam().nearClipPlane = nearPlane;
        // The near plane is set before this frame runs. The target's depth of 1 just meets the
        // largest near plane in the list; a smaller depth would make OnUpdate return before
        // scaling.
        Put({100, 0, 1});
        const float distance = nearPlane + ArrowTest::kBeyondNearPlane;
        const float screenHeight = 2.0f * distance * std::tan(Cam().fieldOfView * 0.5f / ArrowTest::kRadToDeg);
        // Reverses the sum in Show: model length times scale, divided by the view's height at the
        // arrow's distance, is the fraction of the screen.
        const float length = ArrowTest::kModelLength * arrow->transform().localScale().y / screenHeight;
        EXPECT_NEAR(length, ArrowTest::kScreenLength, 1e-4f) << nearPlane;
    }
}

// Two objectives at once show one arrow, towards the nearer active target; a target on screen hides it.
TEST_F(ArrowTestTest, OnlyTheArrowToTheNearestActiveTargetShows) {
    Object* farTarget = nullptr;
    ArrowTest* farArrow = nullptr;
    // Kept so that the new hook can build the fixture's scene first and add a second pair to it.
    auto base = extra;
    extra = [&](platform::Scene& s) {
        base(s);
        farTarget = &s.CreateObject("FarObjective");
        Object& a = camera->CreateChild("FarArrow");
        farArrow = &a.AddComponent<ArrowTest>();
        farArrow->goTarget = farTarget;
    };
    Load();
    farTarget->transform().SetPosition(camera->transform().position() + glm::vec3(-300, 0, 1));
    Put({100, 0, 1});
    EXPECT_GT(arrow->transform().localScale().x, 0.0f);
    // Its target is 300 units away against 100, so the other arrow leads and this one is scaled to
    // zero.
    EXPECT_EQ(farArrow->transform().localScale().x, 0.0f);
    // Leading skips inactive targets, so the farther arrow takes over on the next frame.
    target->SetActive(false);
    Frames(1);
    EXPECT_GT(farArrow->transform().localScale().x, 0.0f);
    target->SetActive(true);
    Put({0, 0, 10});
    EXPECT_EQ(arrow->transform().localScale().x, 0.0f);
    // The near target still leads while it is on screen, so its arrow hides and the farther one
    // does not step in.
    EXPECT_EQ(farArrow->transform().localScale().x, 0.0f);
}

TEST_F(ArrowTestTest, ATargetOnScreenOrBehindLeavesTheArrowWhereItWas) {
    Load();
    Put({100, 0, 1});
    const glm::vec3 placed = arrow->transform().localPosition();
    const float roll = Roll();
    // Three ways to return before placement: on screen, straight behind, and off to the side but
    // behind.
    for (const glm::vec3 at : {glm::vec3(0, 0, 10), glm::vec3(0, 0, -10), glm::vec3(100, 0, -1)}) {
        Put(at);
        EXPECT_EQ(arrow->transform().localPosition(), placed);
        EXPECT_FLOAT_EQ(Roll(), roll);
    }
}

TEST_F(ArrowTestTest, AnArrowWithoutATargetSaysSoAndStaysPut) {
    withTarget = false;
    // Emptied before Load, so that the message found below comes from this arrow's start.
    platform::Log::ClearCapture();
    Load();
    Frames(3);
    EXPECT_TRUE(platform::Log::CapturedContains("ArrowTest 'Arrow': no target"));
    EXPECT_EQ(arrow->transform().localPosition(), glm::vec3(0));
}

}  // namespace
