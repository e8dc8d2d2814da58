#pragma once
// The helicopter departure at the end of a mission: rotors spin from the moment the outro object is
// active; FlyHeli starts the flight and returns to the main menu 8 seconds later. With `flyOnShow`
// the outro's own sequence starts the flight as soon as the outro is shown (the escape point shows
// it); without, whoever runs the scene calls FlyHeli. While the outro is active its camera (a Camera
// on `heliCam`) films the flight in place of the player's first-person and view-model cameras.
#include "platform/anim/AnimationController.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <vector>

class MissionOutro : public platform::Component {
    BL_COMPONENT(MissionOutro)
public:
    static constexpr float speedStepPerFrame = 100.0f;
    static constexpr float maxSpeed = 8000.0f;
    static constexpr float menuAfterSeconds = 8.0f;

    glm::vec3 defaultAngle{0.0f};   // degrees added to the rotors' turn each frame (x, y, z)
    float speed = 10.0f;            // rotor speed, degrees per second, 0..8000
    platform::Ref<platform::Object> rotor;
    platform::Ref<platform::Object> backRotor;
    platform::Ref<platform::Object> heliCam;
    platform::Ref<platform::AnimationController> anim; // the helicopter's animation
    bool flyOnShow = false;                            // showing the outro starts the flight
    // The HUD canvases: their shown children are hidden while the outro plays, all but `hudKept`
    // (the message dialog that says the mission is finished).
    std::vector<platform::Ref<platform::Object>> hudCanvases;
    platform::Ref<platform::Object> hudKept;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    // Starts the flight once; later calls change nothing (one way back to the menu).
    void FlyHeli();
    void LoadNextMission();

    bool flying() const { return flightStarted; }

private:
    // A wall between the camera and the helicopter (a pad in a narrow street) would fill the picture:
    // the camera is drawn in toward the helicopter until nothing of the scenery stands between them.
    void KeepCameraInTheClear();
    // Switches off every other camera (and the main camera's controller, which turns the view-model
    // camera back on each frame) and hides the HUD; OnDisable gives them back.
    void TakeOverView();
    void GiveBackView();

    bool flightStarted = false;
    std::vector<platform::Ref<platform::Component>> mutedViewParts;
    std::vector<platform::Ref<platform::Object>> hiddenHud;
};
