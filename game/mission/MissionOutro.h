#pragma once
// The helicopter departure at the end of a mission: rotors spin from the moment the outro object is
// active; FlyHeli starts the flight and returns to the main menu 8 seconds later. With `flyOnShow`
// the outro's own sequence starts the flight as soon as the outro is shown (the escape point shows
// it); without, whoever runs the scene calls FlyHeli.
#include "platform/anim/AnimationController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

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

    void OnEnable() override;
    void OnUpdate() override;

    void FlyHeli();
    void LoadNextMission();
};
