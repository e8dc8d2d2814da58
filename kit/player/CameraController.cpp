/*
 * Splits the view between two objects: yaw turns the player object, while pitch, head bob, landing
 * dip and lean roll go on the camera's own local transform. An update settles the pointer first,
 * then look input, zoom, recoil decay, the pose and last the field of view. SetLook and OnUpdate
 * both write the transforms through ApplyPose. PlayerMotor is shared in both directions: pace,
 * landing and lean are read from it, and the zoom state is written back.
 */
#include "kit/player/CameraController.h"

#include "kit/player/PlayerInput.h"
#include "kit/player/PlayerMotor.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerPanel.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

BL_DEFINE_COMPONENT(CameraController, platform::Component)

void CameraController::Describe(platform::Describer<CameraController>& d) {
    d.Field("playerObj", &CameraController::playerObj);
    d.Field("weaponObj", &CameraController::weaponObj);
    d.Field("viewCamera", &CameraController::viewCamera);
    d.Field("scopeOverlay", &CameraController::scopeOverlay);
    d.Field("sensitivity", &CameraController::sensitivity);
    d.Field("minPitch", &CameraController::minPitch);
    d.Field("maxPitch", &CameraController::maxPitch);
    d.Field("yaw", &CameraController::yaw);
    d.Field("pitch", &CameraController::pitch);
    d.Field("normalFov", &CameraController::normalFov);
    d.Field("zoomFov", &CameraController::zoomFov);
    d.Field("zoomAllowed", &CameraController::zoomAllowed);
    d.Field("scopedZoom", &CameraController::scopedZoom);
    d.Field("zoomSpeed", &CameraController::zoomSpeed);
    d.Field("zoomed", &CameraController::zoomed);
    d.Field("bobAmount", &CameraController::bobAmount);
    d.Field("bobRate", &CameraController::bobRate);
    d.Field("dipPerSpeed", &CameraController::dipPerSpeed);
    d.Field("dipMax", &CameraController::dipMax);
    d.Field("recoilRecovery", &CameraController::recoilRecovery);
    d.Field("leanRoll", &CameraController::leanRoll);
    d.Field("recoilPitch", &CameraController::recoilPitch);
    d.Op("SetLook", &CameraController::SetLook);
    d.Op("ToggleZoom", &CameraController::ToggleZoom);
}

platform::Ref<CameraController> CameraController::main_;

CameraController* CameraController::Main() {
    // The one enabled last is remembered, so weapons and characters asking every tick do not walk
    // the scene.
    if (CameraController* known = main_.get();
        known && known->isActiveAndEnabled() && known->object().CompareTag("MainCamera"))
        return known;
    if (LiveCount::live == 0) return nullptr; // a scene without a first-person view (a bare test level)
    platform::Object* camera = platform::FindWithTag("MainCamera");
    CameraController* found = camera ? camera->GetComponent<CameraController>() : nullptr;
    // A miss stores null, so the next call searches again.
    main_ = found;
    return found;
}

void CameraController::OnEnable() {
    if (object().CompareTag("MainCamera")) main_ = this;
}

void CameraController::OnCreate() {
    if (!playerObj) {
        // The walk does not stop at a match, so with nested "Player" tags the outermost ancestor
        // wins.
        for (platform::Object* o = object().parent(); o; o = o->parent())
            if (o->CompareTag("Player")) playerObj = o;
    }
    if (!playerObj) platform::Log::Error("CameraController on '" + object().path() + "': no player object; the view stays put");
    // Starts from the player's present heading; otherwise the first pose would snap the player
    // round to the yaw field's value.
    if (playerObj) yaw = playerObj->transform().eulerAngles().y;
}

// Recoil is cleared so the view lands exactly on the angles asked for. fmod keeps the sign: 450
// becomes 90, -450 becomes -90. The zero time step poses the view at once without advancing the
// bob.
void CameraController::SetLook(float yawDegrees, float pitchDegrees) {
    yaw = std::fmod(yawDegrees, 360.0f);
    pitch = std::clamp(pitchDegrees, minPitch, maxPitch);
    recoilPitch = recoilYaw = 0.0f;
    ApplyPose(playerObj ? playerObj->GetComponent<PlayerMotor>() : nullptr, 0.0f);
}

void CameraController::LookAtPoint(glm::vec3 point) {
    const glm::vec3 d = point - EyePosition();
    const float length = glm::length(d);
    // A point at the eye gives no direction, and dividing by its length would produce NaN, so the
    // view is left alone.
    if (length < 1e-4f) return;
    const glm::vec3 dir = d / length;
    // Yaw 0 faces +Z, hence x before z: a point straight along +X gives 90. The clamp keeps
    // rounding from pushing asin out of its domain.
    SetLook(glm::degrees(std::atan2(dir.x, dir.z)), glm::degrees(std::asin(std::clamp(dir.y, -1.0f, 1.0f))));
}

// Kicks add up to a cap and stay apart from yaw and pitch, so recovery brings the view back to the
// player's own aim.
void CameraController::AddRecoil(float degrees, float sideways) {
    recoilPitch = std::min(recoilPitch + degrees, 12.0f);
    recoilYaw = std::clamp(recoilYaw + sideways, -4.0f, 4.0f);
}

void CameraController::ToggleZoom() { zoomToggle = !zoomToggle; }

glm::vec3 CameraController::EyePosition() const { return transform().position(); }

glm::vec3 CameraController::AimDirection() const { return transform().forward(); }

void CameraController::ApplyPose(const PlayerMotor* motor, float dt) {
    platform::Object* player = playerObj.get();
    if (!player) return;
    player->transform().SetRotation(glm::angleAxis(glm::radians(yaw + recoilYaw), glm::vec3(0.0f, 1.0f, 0.0f)));

    // Head bob with the pace on the ground; a dip after a landing that fades in a third of a second.
    float bob = 0.0f, dip = 0.0f, lean = 0.0f;
    if (motor) {
        const float speed = motor->grounded ? motor->Speed() : 0.0f;
        // Each step advances the phase by pi, so one full sine spans two steps. In the air speed
        // counts as 0, which holds the phase and flattens the bob.
        bobPhase_ += speed * bobRate * dt * 3.14159265f;
        const float pace = std::min(speed / std::max(motor->runSpeed, 0.1f), 1.5f);
        bob = std::sin(bobPhase_) * bobAmount * pace * (motor->zoomed ? 0.3f : 1.0f);
        const float since = platform::Time::time() - motor->landTime;
        // Half a sine: zero at touchdown, deepest at 0.175 s, zero again at 0.35 s. With the
        // default values a 5 m/s landing dips 0.1 m, and from 10 m/s the 0.2 m limit holds.
        if (since >= 0.0f && since < 0.35f)
            dip = std::min(motor->landSpeed * dipPerSpeed, dipMax) * std::sin(since / 0.35f * 3.14159265f);
        lean = motor->leanAmt;
    }
    transform().SetLocalPosition({0.0f, bob - dip, 0.0f});
    // Pitch counts upward as positive, but a positive turn about X tips the view down, hence the
    // minus.
    transform().SetLocalEulerAngles({-(pitch + recoilPitch), 0.0f, -lean * leanRoll});
}

bool CameraController::LookMayHoldPointer(const PlayerInput* input) {
    return platform::Time::timeScale() > 0.0f && input && input->inputEnabled &&
           !platform::ui::PointerPanel::AnyShown();
}

// A disabled controller must not capture: its OnUpdate would not be there to release the pointer
// later.
void CameraController::HoldPointer() {
    const platform::Object* player = playerObj.get();
    if (isActiveAndEnabled() && player && LookMayHoldPointer(player->GetComponent<PlayerInput>()))
        platform::RenderSystem::Get().SetPointerCaptured(true);
}

void CameraController::OnDisable() {
    // Another controller may have taken over `main_` when it was enabled, so only its own entry is
    // cleared.
    if (main_.get() == this) main_.reset();
    platform::RenderSystem::Get().SetPointerCaptured(false);
}

void CameraController::OnUpdate() {
    platform::Object* player = playerObj.get();
    if (!player) return;
    const float dt = platform::Time::deltaTime();
    PlayerMotor* motor = player->GetComponent<PlayerMotor>();
    const PlayerInput* input = player->GetComponent<PlayerInput>();
    // A click into the game view (one the UI did not take) hands the pointer to the view; a frozen
    // game, a panel with buttons or a dead player gives it back to the UI.
    platform::RenderSystem& display = platform::RenderSystem::Get();
    if (!LookMayHoldPointer(input))
        display.SetPointerCaptured(false);
    else if (!display.pointerCaptured() && input->Pressed(platform::InputState::kFire))
        display.SetPointerCaptured(true);
    if (dt > 0.0f && input) {
        // Zoom slows the look by the ratio of the fields of view, 40 / 62 or about 0.65 by
        // default. `zoomed` still holds the previous update's value at this point.
        const glm::vec2 look = input->Look() * sensitivity * (zoomed ? zoomFov / std::max(normalFov, 1.0f) : 1.0f);
        yaw = std::fmod(yaw + look.x, 360.0f);
        pitch = std::clamp(pitch + look.y, minPitch, maxPitch);
    }
    const bool sprinting = motor && motor->sprintActive;
    const bool wantZoom = input && (input->Held(platform::InputState::kZoom) || zoomToggle);
    // Sprinting suspends zoom without clearing the toggle, so a toggled zoom returns when the
    // sprint ends.
    zoomed = zoomAllowed && wantZoom && !sprinting;
    if (motor) motor->zoomed = zoomed;

    recoilPitch = std::max(recoilPitch - recoilRecovery * dt, 0.0f);
    // Sideways kick fades toward zero from either side at half the upward rate; limiting the step
    // to what remains prevents overshoot.
    recoilYaw -= std::clamp(recoilYaw, -recoilRecovery * 0.5f * dt, recoilRecovery * 0.5f * dt);
    ApplyPose(motor, dt);

    if (platform::Camera* camera = GetComponent<platform::Camera>()) {
        const float wanted = zoomed ? zoomFov : normalFov;
        // The step scales with the remaining gap, so zoom eases in: 22 degrees to go at dt 0.016
        // moves 3.52. The floor of 1 closes the last degree at a steady rate instead of creeping
        // up on it forever.
        const float step = zoomSpeed * dt * std::max(std::abs(wanted - camera->fieldOfView), 1.0f);
        camera->fieldOfView += std::clamp(wanted - camera->fieldOfView, -step, step);
        // The scope appears only once the view is within 4 degrees of `zoomFov`, below 44 for a
        // zoom of 40, and the weapon's camera goes off in the same update. Releasing zoom drops
        // both at once.
        const bool scoped = zoomed && scopedZoom && std::abs(camera->fieldOfView - zoomFov) < 4.0f;
        if (platform::Camera* view = viewCamera.get()) view->SetEnabled(!scoped);
        if (platform::Object* overlay = scopeOverlay.get(); overlay && overlay->activeSelf() != scoped)
            overlay->SetActive(scoped);
    }
}
