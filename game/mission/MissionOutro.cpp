#include "game/mission/MissionOutro.h"

#include "game/mission/GameController.h"
#include "kit/LevelLoader.h"
#include "kit/player/CameraController.h"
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
    d.Field("hudCanvases", &MissionOutro::hudCanvases);
    d.Field("hudKept", &MissionOutro::hudKept);
    d.Property<bool>("flying", &MissionOutro::flying, nullptr);
    d.Op("FlyHeli", &MissionOutro::FlyHeli);
    d.Op("LoadNextMission", &MissionOutro::LoadNextMission);
}

void MissionOutro::OnEnable() {
    TakeOverView();
    if (flyOnShow) FlyHeli();
}

void MissionOutro::OnDisable() { GiveBackView(); }

void MissionOutro::TakeOverView() {
    platform::Camera* own = heliCam ? heliCam->GetComponent<platform::Camera>() : nullptr;
    if (!own || !own->enabled()) return;  // nothing to film with: keep the player's view
    for (const auto& hud : hudCanvases) {
        platform::Object* canvas = hud.get();
        if (!canvas) continue;
        for (int i = 0; i < canvas->childCount(); ++i) {
            platform::Object* child = canvas->GetChild(i);
            if (!child->activeSelf() || child == hudKept.get()) continue;
            child->SetActive(false);
            hiddenHud.emplace_back(child);
        }
    }
    auto mute = [&](platform::Component* part) {
        if (!part || !part->enabled() || part == own) return;
        part->SetEnabled(false);
        mutedViewParts.emplace_back(part);
    };
    GameController* game = GameController::Instance.get();
    if (platform::Object* eye = game ? game->mainCamera.get() : nullptr)
        for (CameraController* c : eye->GetComponentsInChildren<CameraController>()) mute(c);
    for (platform::Camera* c : platform::Camera::AllEnabled()) mute(c);
}

void MissionOutro::GiveBackView() {
    for (auto& part : mutedViewParts)
        if (platform::Component* c = part.get()) c->SetEnabled(true);
    mutedViewParts.clear();
    for (auto& o : hiddenHud)
        if (platform::Object* shown = o.get()) shown->SetActive(true);
    hiddenHud.clear();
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
    if (flightStarted) return;
    flightStarted = true;
    if (anim) anim->SetEnabled(true);
    Invoke("LoadNextMission", menuAfterSeconds);
}

void MissionOutro::LoadNextMission() { LevelLoader::Load("MainMenu"); }
