/*
 * Moves the first-person weapon each frame by blending draw, recoil, aim, sway, bob, reload and
 * sprint into one local position and rotation. OnEnable restarts the draw and clears recoil and
 * sway; OnUpdate eases each value by the frame time and then writes the pose from scratch. The gun
 * is found among the parents and the player through the main camera, and whatever is absent simply
 * adds no motion.
 */
#include "kit/weapons/WeaponView.h"

#include "kit/player/CameraController.h"
#include "kit/player/PlayerInput.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/Firearm.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(WeaponView, platform::Component)

void WeaponView::Describe(platform::Describer<WeaponView>& d) {
    d.Field("hipPosition", &WeaponView::hipPosition);
    d.Field("aimPosition", &WeaponView::aimPosition);
    d.Field("swayAmount", &WeaponView::swayAmount);
    d.Field("bobAmount", &WeaponView::bobAmount);
    d.Field("kickBack", &WeaponView::kickBack);
    d.Field("kickPitch", &WeaponView::kickPitch);
    d.Field("drawTime", &WeaponView::drawTime);
}

void WeaponView::OnEnable() {
    // The model hangs inside the player's own shadow: lit by sun and sky alone it reads as the
    // world around it does, and it never throws a shadow onto the scene.
    for (platform::MeshRenderer* r : object().GetComponentsInChildren<platform::MeshRenderer>(true)) {
        r->receiveShadows = false;
        r->castShadows = false;
    }
    drawn_ = 0.0f;
    kick_ = 0.0f;
    sway_ = glm::vec3(0.0f);
    // Taking over the gun's last shot time keeps a shot fired before enabling from kicking the
    // view on the first update.
    if (const Firearm* gun = object().GetComponentInParent<Firearm>()) lastShot_ = gun->shootStartTime;
}

void WeaponView::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    const Firearm* gun = object().GetComponentInParent<Firearm>();
    const CameraController* camera = CameraController::Main();
    const platform::Object* player = camera ? camera->playerObj.get() : nullptr;
    const PlayerMotor* motor = player ? player->GetComponent<PlayerMotor>() : nullptr;
    const PlayerInput* input = player ? player->GetComponent<PlayerInput>() : nullptr;

    // Rises from 0 to 1 over drawTime seconds; the floor of 0.01 avoids a division by zero.
    drawn_ = std::min(drawn_ + dt / std::max(drawTime, 0.01f), 1.0f);
    if (gun && gun->shootStartTime != lastShot_) {
        lastShot_ = gun->shootStartTime;
        // Rapid fire adds up only to 1.6, so the weapon cannot climb out of view.
        kick_ = std::min(kick_ + 1.0f, 1.6f);
    }
    // The proportional part slows down near rest, and the constant 0.5 per second brings the kick
    // to exactly zero.
    kick_ = std::max(kick_ - kickReturn * kick_ * dt - 0.5f * dt, 0.0f);
    const bool zoomed = camera && camera->zoomed;
    // Covers a share of the remaining way: at 60 frames per second 0.2 of it, so 0, 0.2, 0.36. The
    // cap at 1 prevents overshoot on long frames.
    aim_ += ((zoomed ? 1.0f : 0.0f) - aim_) * std::min(12.0f * dt, 1.0f);

    // With time stopped the decay below does nothing, so look input would pile up as sway.
    if (input && dt > 0.0f) {
        const glm::vec2 look = input->Look();
        sway_ += glm::vec3(-look.x, -look.y, 0.0f) * swayAmount * (1.0f - 0.7f * aim_);
    }
    sway_ -= sway_ * std::min(swayReturn * dt, 1.0f);
    sway_ = glm::clamp(sway_, glm::vec3(-0.05f), glm::vec3(0.05f));

    float bob = 0.0f, bobSide = 0.0f;
    if (motor && motor->grounded) {
        const float pace = std::min(motor->Speed() / std::max(motor->runSpeed, 0.1f), 1.6f);
        // The phase advances with distance, not time, so the steps match the walking speed.
        bobPhase_ += motor->Speed() * dt * 5.5f;
        bob = std::abs(std::sin(bobPhase_)) * bobAmount * pace * (1.0f - 0.8f * aim_);
        bobSide = std::cos(bobPhase_) * bobAmount * pace * (1.0f - 0.8f * aim_);
    }
    // Reload: down and tilted through the middle of it.
    const float reload = gun ? std::sin(gun->ReloadProgress() * 3.14159265f) : 0.0f;
    const float draw = 1.0f - drawn_;
    const glm::vec3 base = hipPosition + (aimPosition - hipPosition) * aim_;
    glm::vec3 p = base + sway_ + glm::vec3(bobSide, -bob, 0.0f);
    // Reload dips 0.12 at its midpoint, where the sine is 1. Squaring `draw` softens the arrival:
    // halfway through, 0.25 * 0.25 leaves 0.0625 to rise.
    p.y -= 0.12f * reload + 0.25f * draw * draw;
    p.z -= kickBack * kick_;
    if (motor && motor->sprintActive) p += glm::vec3(-0.04f, -0.04f, -0.02f);
    transform().SetLocalPosition(p);
    const float sprintTurn = motor && motor->sprintActive ? 25.0f : 0.0f;
    transform().SetLocalEulerAngles({-kickPitch * kick_ + 30.0f * reload + 35.0f * draw * draw, -sprintTurn,
                                     -20.0f * reload + sprintTurn * 0.4f});
}
