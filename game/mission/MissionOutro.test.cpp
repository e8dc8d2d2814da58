#include "game/mission/MissionOutro.h"

#include "game/mission/MissionTesting.h"
#include "platform/anim/AnimationController.h"

using platform::Object;
using platform::Scene;

namespace {

void BuildOutro(Scene& s) {
    Object& heli = s.CreateObject("Helicopter");
    heli.transform().SetPosition({0.0f, 20.0f, 50.0f});
    auto& anim = heli.AddComponent<platform::AnimationController>();
    anim.SetEnabled(false);
    Object& rotor = s.CreateObject("Rotor", &heli);
    Object& back = s.CreateObject("BackRotor", &heli);
    Object& cam = s.CreateObject("HeliCam");
    Object& outro = s.CreateObject("Outro");
    auto& o = outro.AddComponent<MissionOutro>();
    o.rotor = &rotor;
    o.backRotor = &back;
    o.heliCam = &cam;
    o.anim = &anim;
    outro.SetActive(false);
}

class MissionOutroTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        LoadMission(BuildOutro);
        Step();
    }
    Object& at(const char* path) { return *platform::Engine::Get().activeScene().FindPath(path); }
    MissionOutro& outro() { return *at("Outro").GetComponent<MissionOutro>(); }
};

TEST_F(MissionOutroTest, RotorSpeedRisesPerFrameAndStaysWithinLimits) {
    at("Outro").SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(outro().speed, 110.0f);
    Step(78);
    EXPECT_FLOAT_EQ(outro().speed, 7910.0f);
    Step();
    EXPECT_FLOAT_EQ(outro().speed, 8000.0f) << "the 80th frame reaches the limit";
    Step(20);
    EXPECT_FLOAT_EQ(outro().speed, 8000.0f);
    outro().speed = -500.0f;
    Step();
    EXPECT_FLOAT_EQ(outro().speed, 0.0f);
}

TEST_F(MissionOutroTest, RotorsTurnAndTheCameraFollowsTheHelicopter) {
    outro().defaultAngle = {0.0f, 0.0f, 0.0f};
    at("Outro").SetActive(true);
    Step();
    // 110 degrees per second for one frame about the rotor's own z.
    EXPECT_NEAR(at("Helicopter/Rotor").transform().localEulerAngles().z, 110.0f / 30.0f, 1e-3f);
    EXPECT_NEAR(at("Helicopter/BackRotor").transform().localEulerAngles().x, 110.0f / 30.0f, 1e-3f);
    const glm::vec3 toHeli = glm::normalize(glm::vec3(0.0f, 20.0f, 50.0f));
    EXPECT_NEAR(glm::dot(at("HeliCam").transform().forward(), toHeli), 1.0f, 1e-4f);
}

TEST_F(MissionOutroTest, FlyHeliStartsTheFlightAndReturnsToTheMenuEightSecondsLater) {
    at("Outro").SetActive(true);
    outro().FlyHeli();
    EXPECT_TRUE(at("Helicopter").GetComponent<platform::AnimationController>()->enabled());
    Run(7.9);
    EXPECT_EQ(SceneName(), "Mission1");
    Run(3.0);  // behind the loading screen
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(MissionOutroTest, WithFlyOnShowShowingTheOutroStartsTheFlight) {
    outro().flyOnShow = true;
    at("Outro").SetActive(true);
    EXPECT_TRUE(at("Helicopter").GetComponent<platform::AnimationController>()->enabled());
    Run(7.9);
    EXPECT_EQ(SceneName(), "Mission1");
    Run(3.0); // behind the loading screen
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(MissionOutroTest, WithoutFlyOnShowTheOutroOnlySpins) {
    at("Outro").SetActive(true);
    Run(11.0);
    EXPECT_FALSE(at("Helicopter").GetComponent<platform::AnimationController>()->enabled());
    EXPECT_EQ(SceneName(), "Mission1");
}

} // namespace
