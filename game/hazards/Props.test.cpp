/*
 * Checks three small hazard components, each in a scene of its own: a spinner, a thruster and a
 * trigger that switches on a climb zone. Each test sets `extra` to build its prop, calls Load to
 * run it, and then drives frames or moves the player.
 */
#include "game/hazards/EdgeClimbTriggerActivate.h"
#include "game/hazards/ExampleClass.h"
#include "game/hazards/HazardTestScene.h"
#include "game/hazards/Rotation.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

using namespace hazardtest;

namespace {

class PropsTest : public HazardTest {};

TEST_F(PropsTest, TheSpinnerTurnsFourDegreesAFrameWhateverTheFrameTime) {
    Rotation* spinner = nullptr;
    // Captures locals by reference, so Load has to run inside the same test.
    extra = [&](platform::Scene& s) { spinner = &s.CreateObject("Fan").AddComponent<Rotation>(); };
    Load();
    // Read after Load, which has already run one frame of turning.
    const float start = spinner->transform().localEulerAngles().z;
    // Two frames of very different length: a turn scaled by time would not give twice 4 degrees.
    platform::Engine::Get().Frame(0.1f);
    platform::Engine::Get().Frame(0.01f);
    EXPECT_NEAR(spinner->transform().localEulerAngles().z - start, 8.0f, 1e-3f);
}

TEST_F(PropsTest, TheThrusterPushesItsBodyForward) {
    Object* rocket = nullptr;
    extra = [&](platform::Scene& s) {
        rocket = &s.CreateObject("Rocket");
        // Well above the floor and without gravity, so thrust alone changes the velocity.
        rocket->transform().SetPosition({0, 20, 0});
        rocket->transform().SetEulerAngles({0, 90, 0});  // forward is +X
        rocket->AddComponent<platform::BoxCollider>();
        rocket->AddComponent<platform::Rigidbody>().useGravity = false;
        rocket->AddComponent<ExampleClass>().thrust = 10.0f;
    };
    Load();
    Seconds(1.0);
    const glm::vec3 v = rocket->GetComponent<platform::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 10.0f, 0.5f);  // 10 N on 1 kg for about a second
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(PropsTest, ReachingTheEdgeTriggerSwitchesTheClimbZoneOn) {
    platform::BoxCollider* zone = nullptr;
    extra = [&](platform::Scene& s) {
        Object& z = Volume(s, "ClimbZone", {0, 2, 8}, {2, 2, 2});
        zone = z.GetComponent<platform::BoxCollider>();
        zone->SetEnabled(false);
        // Covers z 3.5 to 6.5 while the climb zone starts at z = 7, so the player at z = 5 touches
        // only this trigger.
        Volume(s, "EdgeTrigger", {0, 1, 5}, {3, 3, 3}).AddComponent<EdgeClimbTriggerActivate>().triggerToActivate = zone;
    };
    Load();
    EXPECT_FALSE(zone->enabled());
    MoveTo({0, 0, 5});
    EXPECT_TRUE(zone->enabled());
    // Leaving must not undo the switch, as the component reacts to entering only.
    MoveTo(kAway);
    EXPECT_TRUE(zone->enabled());
}

}  // namespace
