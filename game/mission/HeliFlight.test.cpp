/*
 * Checks the flight path twice: OffsetAt alone against worked values, then the whole component in
 * a scene where an animation controller drives it.
 */
#include "game/mission/HeliFlight.h"

#include "game/mission/MissionTesting.h"
#include "platform/anim/AnimationController.h"

#include <glm/geometric.hpp>

using platform::Object;
using platform::Scene;

namespace {

// 0.125 is half the lift, eased to 5 of the 10 units; 0.625 is half of the remaining time, squared
// to a quarter of the departure. -1 and 2 check the clamping.
TEST(HeliFlightPath, LiftsStraightUpThenFliesTheDepartureSpeedingUp) {
    HeliFlight f;
    f.liftHeight = 10.0f;
    f.liftShare = 0.25f;
    f.departure = {0.0f, 20.0f, 100.0f};
    struct Case {
        float t;
        glm::vec3 offset;
    } cases[] = {
        {-1.0f, {0, 0, 0}},     {0.0f, {0, 0, 0}},         {0.125f, {0, 5, 0}},
        {0.25f, {0, 10, 0}},    {0.625f, {0, 15, 25}},     {1.0f, {0, 30, 100}},
        {2.0f, {0, 30, 100}},
    };
    for (const Case& c : cases) EXPECT_LT(glm::distance(f.OffsetAt(c.t), c.offset), 1e-4f) << "t " << c.t;
}

void BuildHeli(Scene& s) {
    Object& heli = s.CreateObject("Helicopter");
    heli.transform().SetPosition({3.0f, 1.0f, 40.0f});
    auto& anim = heli.AddComponent<platform::AnimationController>();
    anim.machine().AddState({"Flight", 8.0f, false, 1.0f});
    anim.SetEnabled(false);
    auto& flight = heli.AddComponent<HeliFlight>();
    // With no x part the heading is straight along +z, which the forward check relies on.
    flight.departure = {0.0f, 30.0f, 160.0f};
}

class HeliFlightTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        LoadMission(BuildHeli);
        Step();
    }
    Object& heli() { return *platform::Engine::Get().activeScene().FindPath("Helicopter"); }
};

TEST_F(HeliFlightTest, WaitsOnItsPadUntilTheAnimationStartsThenLeavesFromThere) {
    Run(3.0);
    EXPECT_EQ(heli().transform().position(), glm::vec3(3.0f, 1.0f, 40.0f));
    heli().GetComponent<platform::AnimationController>()->SetEnabled(true);
    // Outlasts the 8 given to the Flight state, so the end pose is reached.
    Run(8.5);
    // 12 is the default liftHeight, which BuildHeli leaves alone.
    const glm::vec3 end = glm::vec3(3.0f, 1.0f, 40.0f) + glm::vec3(0.0f, 12.0f + 30.0f, 160.0f);
    EXPECT_LT(glm::distance(heli().transform().position(), end), 1e-3f);
    // Heading for the departure, nose down.
    EXPECT_GT(glm::dot(heli().transform().forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.9f);
    // The default dip of 14 degrees gives a forward y of about -0.24.
    EXPECT_LT(heli().transform().forward().y, -0.1f);
}

}  // namespace
