/*
 * Exercises the helicopter outro in a small scene with a player view, a HUD and a hidden outro
 * object. Each test sets what it needs while the outro is still hidden, shows it to trigger
 * OnEnable, and then steps frames or runs seconds. Between them the tests cover rotor speed,
 * camera placement, the timed return to the menu and the handing over of view and HUD.
 */
#include "game/mission/MissionOutro.h"

#include "game/mission/MissionTesting.h"
#include "kit/LevelLoader.h"
#include "kit/characters/CharacterLayers.h"
#include "platform/anim/AnimationController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using platform::Object;
using platform::Scene;

namespace {

void BuildOutro(Scene& s) {
    Object& heli = s.CreateObject("Helicopter");
    heli.transform().SetPosition({0.0f, 20.0f, 50.0f});
    auto& anim = heli.AddComponent<platform::AnimationController>();
    // Off at first, so that finding it enabled proves the flight was started.
    anim.SetEnabled(false);
    Object& rotor = s.CreateObject("Rotor", &heli);
    Object& back = s.CreateObject("BackRotor", &heli);
    // The player's view: an eye camera with a view-model camera below it; and the HUD.
    Object& eye = s.CreateObject("Main Camera");
    eye.AddComponent<platform::Camera>();
    eye.CreateChild("ViewCamera").AddComponent<platform::Camera>().depth = 1.0f;
    Object& canvas = s.CreateObject("Canvas");
    s.CreateObject("Timer", &canvas);
    s.CreateObject("Dialog", &canvas);
    // Hidden before the outro begins; it must still be hidden after the outro gives the HUD back.
    s.CreateObject("FailPanel", &canvas).SetActive(false);
    Object& outro = s.CreateObject("Outro");
    Object& cam = s.CreateObject("HeliCam", &outro);
    cam.AddComponent<platform::Camera>().depth = 2.0f;
    auto& o = outro.AddComponent<MissionOutro>();
    o.rotor = &rotor;
    o.backRotor = &back;
    o.heliCam = &cam;
    o.anim = &anim;
    o.hudCanvases = {&canvas};
    o.hudKept = canvas.FindChild("Dialog");
    // Hidden once all references are set, so each test decides when OnEnable runs on the finished
    // setup.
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
    // False when the camera is switched off or its object is inactive, so it covers both ways of
    // losing the picture.
    bool drawing(const char* path) { return at(path).GetComponent<platform::Camera>()->isActiveAndEnabled(); }
    MissionOutro& outro() { return *at("Outro").GetComponent<MissionOutro>(); }
};

TEST_F(MissionOutroTest, RotorSpeedRisesPerFrameAndStaysWithinLimits) {
    at("Outro").SetActive(true);
    Step();
    // One frame adds 100 to the initial 10.
    EXPECT_FLOAT_EQ(outro().speed, 110.0f);
    Step(78);
    // 110 + 78 * 100 = 7910; the next frame would give 8010 and is cut to 8000.
    EXPECT_FLOAT_EQ(outro().speed, 7910.0f);
    Step();
    EXPECT_FLOAT_EQ(outro().speed, 8000.0f) << "the 80th frame reaches the limit";
    Step(20);
    EXPECT_FLOAT_EQ(outro().speed, 8000.0f);
    // The lower limit: -500 + 100 = -400 is raised to 0.
    outro().speed = -500.0f;
    Step();
    EXPECT_FLOAT_EQ(outro().speed, 0.0f);
}

TEST_F(MissionOutroTest, RotorsTurnAndTheCameraFollowsTheHelicopter) {
    // With no fixed angle per frame, the whole turn comes from the speed.
    outro().defaultAngle = {0.0f, 0.0f, 0.0f};
    at("Outro").SetActive(true);
    Step();
    // 110 degrees per second for one frame about the rotor's own z.
    EXPECT_NEAR(at("Helicopter/Rotor").transform().localEulerAngles().z, 110.0f / 30.0f, 1e-3f);
    EXPECT_NEAR(at("Helicopter/BackRotor").transform().localEulerAngles().x, 110.0f / 30.0f, 1e-3f);
    // The camera stands at the origin, so the helicopter's position is also the direction to it; a
    // dot product of 1 means the camera looks straight along it.
    const glm::vec3 toHeli = glm::normalize(glm::vec3(0.0f, 20.0f, 50.0f));
    EXPECT_NEAR(glm::dot(at("Outro/HeliCam").transform().forward(), toHeli), 1.0f, 1e-4f);
}

TEST_F(MissionOutroTest, FlyHeliStartsTheFlightAndReturnsToTheMenuEightSecondsLater) {
    at("Outro").SetActive(true);
    outro().FlyHeli();
    EXPECT_TRUE(at("Helicopter").GetComponent<platform::AnimationController>()->enabled());
    // Just short of the 8 second delay, so a menu load that came early would be caught.
    Run(7.9);
    EXPECT_EQ(SceneName(), "Mission1");
    Run(3.0);  // behind the loading screen
    EXPECT_EQ(SceneName(), "MainMenu");
}

// Shown with a wall between its camera and the helicopter, the camera comes in front of the wall;
// with a clear view (or only a character in the way) it keeps its place.
TEST_F(MissionOutroTest, TheCameraComesInFrontOfAWallThatHidesTheHelicopter) {
    const glm::vec3 heli = at("Helicopter").transform().position();
    // At the height the outro aims for, 1.5 above the helicopter, so the ray runs level along x
    // and distances can be read from x alone.
    const glm::vec3 start = heli + glm::vec3(20.0f, 1.5f, 0.0f);
    // -1 stands for no wall at all; of the real layers the first two block the view and the
    // player's does not.
    for (int layer : {-1, characterlayers::kWorld, characterlayers::kSolidCover, characterlayers::kPlayer}) {
        SCOPED_TRACE(layer);
        // Hiding and showing again reruns OnEnable for each case, and the camera is put back
        // because an earlier case may have moved it.
        at("Outro").SetActive(false);
        at("Outro/HeliCam").transform().SetPosition(start);
        Object* wall = nullptr;
        if (layer >= 0) {
            wall = &platform::CreateObject("Wall");
            wall->layer = layer;
            // The wall is 1 thick and centred 10 away, so the face toward the helicopter lies at
            // 9.5.
            wall->transform().SetPosition(heli + glm::vec3(10.0f, 1.5f, 0.0f));
            wall->AddComponent<platform::BoxCollider>().size = {1.0f, 10.0f, 10.0f};
            // The ray is cast inside SetActive below, before any step, so physics has to learn the
            // wall's position now.
            platform::Physics::SyncTransforms();
        }
        at("Outro").SetActive(true);
        const float x = at("Outro/HeliCam").transform().position().x - heli.x;
        if (layer == characterlayers::kWorld || layer == characterlayers::kSolidCover)
            EXPECT_NEAR(x, 9.5f - 0.5f, 1e-3f);
        else
            EXPECT_NEAR(x, 20.0f, 1e-3f);
        // Removed so that the next layer is tried without this wall in the way.
        if (wall) platform::Destroy(*wall);
    }
}

TEST_F(MissionOutroTest, WithFlyOnShowShowingTheOutroStartsTheFlight) {
    // Must be set before the outro is shown, since OnEnable reads it once.
    outro().flyOnShow = true;
    at("Outro").SetActive(true);
    EXPECT_TRUE(at("Helicopter").GetComponent<platform::AnimationController>()->enabled());
    Run(7.9);
    EXPECT_EQ(SceneName(), "Mission1");
    Run(3.0); // behind the loading screen
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(MissionOutroTest, FlyHeliTwiceStillLoadsTheMenuOnceEightSecondsAfterTheFirstCall) {
    at("Outro").SetActive(true);
    outro().FlyHeli();
    Run(2.0);
    outro().FlyHeli();
    outro().FlyHeli();
    EXPECT_TRUE(outro().flying());
    // Makes 7.9 seconds since the first call, so the load must not have begun yet.
    Run(5.9);
    EXPECT_FALSE(LevelLoader::IsLoading()) << "a later call must not restart the countdown";
    // Runs on to 10.9 seconds. Countdowns begun by the later calls would end at 10.0, within this
    // span, and their request would show in the log.
    Run(3.0);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_FALSE(platform::Log::CapturedContains("already loading")) << "the menu was asked for twice";
}

TEST_F(MissionOutroTest, WhileShownItsCameraAloneFilmsAndTheHudIsHiddenButTheDialog) {
    // Confirms that the player's camera draws beforehand, so the later change is the outro's
    // doing.
    Step();
    EXPECT_TRUE(drawing("Main Camera"));
    at("Outro").SetActive(true);
    Step();
    EXPECT_TRUE(drawing("Outro/HeliCam"));
    EXPECT_FALSE(drawing("Main Camera"));
    EXPECT_FALSE(drawing("Main Camera/ViewCamera"));
    EXPECT_FALSE(at("Canvas/Timer").activeSelf());
    EXPECT_TRUE(at("Canvas/Dialog").activeSelf());
    EXPECT_FALSE(at("Canvas/FailPanel").activeSelf());
    // Hidden again, it gives back what it took and nothing more.
    at("Outro").SetActive(false);
    Step();
    EXPECT_TRUE(drawing("Main Camera"));
    EXPECT_TRUE(drawing("Main Camera/ViewCamera"));
    EXPECT_TRUE(at("Canvas/Timer").activeSelf());
    EXPECT_FALSE(at("Canvas/FailPanel").activeSelf());
}

TEST_F(MissionOutroTest, WithoutACameraOfItsOwnThePlayersViewStays) {
    // Without an enabled camera TakeOverView stops before touching anything, so the HUD has to
    // stay as well as the view.
    at("Outro/HeliCam").GetComponent<platform::Camera>()->SetEnabled(false);
    at("Outro").SetActive(true);
    Step();
    EXPECT_TRUE(drawing("Main Camera"));
    EXPECT_TRUE(at("Canvas/Timer").activeSelf());
}

TEST_F(MissionOutroTest, WithoutFlyOnShowTheOutroOnlySpins) {
    at("Outro").SetActive(true);
    // Longer than the 8 second delay plus the loading time allowed in the other tests, so a flight
    // started by mistake would have reached the menu.
    Run(11.0);
    EXPECT_FALSE(at("Helicopter").GetComponent<platform::AnimationController>()->enabled());
    EXPECT_EQ(SceneName(), "Mission1");
}

} // namespace
