/*
 * Pins down when CameraController::Main() finds a controller: null for a camera without the tag
 * and for one outside the scene, the controller itself once the camera is tagged late, and null
 * again after that camera is destroyed. One scene is walked through these states in order, so
 * later checks build on the steps before them.
 */
#include "kit/player/CameraController.h"

#include "kit/player/PlayerTestRig.h"

#include <gtest/gtest.h>

namespace {

using kittest::KitScene;
using platform::Object;

struct MainCameraTest : KitScene {};

TEST_F(MainCameraTest, MainIsTheControllerOfTheTaggedCameraAndNoneWithoutOne) {
    Object* player = nullptr;
    Load([&](platform::Scene& s) {
        kittest::Box(s, "Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        player = &s.CreateObject("Player");
        player->tag = "Player";
    });
    EXPECT_EQ(CameraController::Main(), nullptr);

    // A controller outside every scene (a template) is no scene's main camera.
    auto detached = Object::CreateDetached("Template Camera");
    detached->tag = "MainCamera";
    detached->AddComponent<CameraController>();
    EXPECT_EQ(CameraController::Main(), nullptr);

    Object& camera = platform::CreateObject("Camera", player);
    auto& controller = camera.AddComponent<CameraController>();
    Frames(1);
    EXPECT_EQ(CameraController::Main(), nullptr) << "not tagged";
    camera.tag = "MainCamera"; // tagged after it was enabled: found by the search
    EXPECT_EQ(CameraController::Main(), &controller);
    Frames(1);
    EXPECT_EQ(CameraController::Main(), &controller);

    platform::Destroy(camera);
    Frames(1);
    EXPECT_EQ(CameraController::Main(), nullptr);
    // Until here the template still counted as a live controller though no scene held it; dropping
    // it tests the answer with that one gone too.
    detached.reset();
    EXPECT_EQ(CameraController::Main(), nullptr);
}

} // namespace
