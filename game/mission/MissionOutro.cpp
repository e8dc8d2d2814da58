#include "game/mission/MissionOutro.h"

#include "kit/LevelLoader.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <algorithm>

BL_DEFINE_COMPONENT(MissionOutro, platform::Component)

void MissionOutro::Describe(platform::Describer<MissionOutro>& d) {
    d.Field("defaultAngle", &MissionOutro::defaultAngle);
    d.Field("speed", &MissionOutro::speed);
    d.Field("rotor", &MissionOutro::rotor);
    d.Field("backRotor", &MissionOutro::backRotor);
    d.Field("heliCam", &MissionOutro::heliCam);
    d.Field("anim", &MissionOutro::anim);
    d.Field("flyOnShow", &MissionOutro::flyOnShow);
    d.Op("FlyHeli", &MissionOutro::FlyHeli);
    d.Op("LoadNextMission", &MissionOutro::LoadNextMission);
}

void MissionOutro::OnEnable() {
    if (flyOnShow) FlyHeli();
}

void MissionOutro::OnUpdate() {
    // The step is per frame, not per second: the clamp is reached after 80 frames from 10.
    speed = std::clamp(speed + speedStepPerFrame, 0.0f, maxSpeed);
    const float dt = platform::Time::deltaTime();
    if (rotor) rotor->transform().Rotate({0.0f, defaultAngle.y, defaultAngle.z + dt * speed});
    if (backRotor) backRotor->transform().Rotate({defaultAngle.x + dt * speed, defaultAngle.y, 0.0f});
    if (heliCam && anim) heliCam->transform().LookAt(anim->object().transform().position());
}

void MissionOutro::FlyHeli() {
    if (anim) anim->SetEnabled(true);
    Invoke("LoadNextMission", menuAfterSeconds);
}

void MissionOutro::LoadNextMission() { LevelLoader::Load("MainMenu"); }
