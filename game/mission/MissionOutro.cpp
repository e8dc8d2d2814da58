/*
 * Plays the helicopter departure and leads back to the main menu. Enabling the component places
 * its camera, takes the view from the player and may start the flight; updates then spin the
 * rotors and keep the camera aimed. What was switched off is remembered in `mutedViewParts` and
 * `hiddenHud`, from which disabling restores it. The flight itself is a one-time step that
 * schedules the menu load.
 */
#include "game/mission/MissionOutro.h"

#include "game/mission/GameController.h"
#include "kit/LevelLoader.h"
#include "kit/characters/CharacterLayers.h"
#include "kit/player/CameraController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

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
    // FlyHeli schedules the load by this same name, so a rename has to change both strings.
    d.Op("LoadNextMission", &MissionOutro::LoadNextMission);
}

void MissionOutro::OnEnable() {
    KeepCameraInTheClear();
    TakeOverView();
    if (flyOnShow) FlyHeli();
}

void MissionOutro::OnDisable() { GiveBackView(); }

void MissionOutro::KeepCameraInTheClear() {
    platform::Object* cam = heliCam.get();
    platform::AnimationController* heli = anim.get();
    if (!cam || !heli) return;
    constexpr float kCabinHeight = 1.5f;  // aim at the cabin, above the pad's own surface
    constexpr float kStandOff = 0.5f;     // in front of the wall, not in it
    constexpr float kNearest = 2.0f;
    // Only world and solid cover count as walls; a character standing in the way does not move the
    // camera.
    constexpr std::uint32_t kScenery = (1u << characterlayers::kWorld) | (1u << characterlayers::kSolidCover);
    const glm::vec3 target = heli->transform().position() + glm::vec3(0.0f, kCabinHeight, 0.0f);
    const glm::vec3 away = cam->transform().position() - target;
    const float length = glm::length(away);
    // With the camera practically on the target there is no direction to cast along, and the
    // division below would blow up.
    if (length < 1e-3f) return;
    const glm::vec3 dir = away / length;
    platform::RaycastHit hit;
    // Cast from the helicopter outward, so the hit is the wall nearest to it and the camera ends
    // up inside of any others behind that one.
    if (!platform::Physics::Raycast(target, dir, hit, length, kScenery)) return;
    // A camera 20 away with a wall at 9.5 moves to 9.0. A wall at 1.2 would give 0.7, which is
    // raised to 2; a camera that began only 1.5 away stays at 1.5, so it is never pushed outward.
    cam->transform().SetPosition(target + dir * std::max(hit.distance - kStandOff, std::min(kNearest, length)));
}

void MissionOutro::TakeOverView() {
    platform::Camera* own = heliCam ? heliCam->GetComponent<platform::Camera>() : nullptr;
    if (!own || !own->enabled()) return;  // nothing to film with: keep the player's view
    for (const auto& hud : hudCanvases) {
        platform::Object* canvas = hud.get();
        if (!canvas) continue;
        for (int i = 0; i < canvas->childCount(); ++i) {
            platform::Object* child = canvas->GetChild(i);
            // Children already hidden are not recorded, so GiveBackView cannot show a panel that
            // was closed before the outro.
            if (!child->activeSelf() || child == hudKept.get()) continue;
            child->SetActive(false);
            hiddenHud.emplace_back(child);
        }
    }
    auto mute = [&](platform::Component* part) {
        // Parts already off are left out for the same reason, and the outro's own camera is spared
        // here because the list of enabled cameras below includes it.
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
    // The references are tested again because an object may have been destroyed while the outro
    // ran. Clearing both lists makes a repeated call, or one after TakeOverView gave up early, do
    // nothing.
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
    // `defaultAngle` is added whole each frame while the speed part is scaled by time: at 30
    // frames per second a speed of 110 turns the rotor about 3.67 degrees.
    if (rotor) rotor->transform().Rotate({0.0f, defaultAngle.y, defaultAngle.z + dt * speed});
    if (backRotor) backRotor->transform().Rotate({defaultAngle.x + dt * speed, defaultAngle.y, 0.0f});
    // Repeated every frame because the animation moves the helicopter.
    if (heliCam && anim) heliCam->transform().LookAt(anim->object().transform().position());
}

void MissionOutro::FlyHeli() {
    // The flag is never reset, so hiding and showing the outro again does not start a second
    // countdown.
    if (flightStarted) return;
    flightStarted = true;
    if (anim) anim->SetEnabled(true);
    // Scheduled even when `anim` is empty, so the way back to the menu does not depend on the
    // animation.
    Invoke("LoadNextMission", menuAfterSeconds);
}

void MissionOutro::LoadNextMission() { LevelLoader::Load("MainMenu"); }
