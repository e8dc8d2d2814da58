/*
 * Per-frame logic for two scene components. ShowcasePanel polls its slider and copies the value to
 * the badge and label, while its sky switch runs only when called by name as an operation.
 * ShowcaseController takes its starting angles from the object's rotation, then turns and moves
 * the object from the input axes. Both meet the renderer through shared state: the active
 * RenderSettings and the object's transform.
 */
#include "app/showcase/ShowcasePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/input/InputState.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"

using namespace platform;

BL_DEFINE_COMPONENT(ShowcasePanel, Component)

void ShowcasePanel::Describe(Describer<ShowcasePanel>& d) {
    d.Field("slider", &ShowcasePanel::slider);
    d.Field("badge", &ShowcasePanel::badge);
    d.Field("fillLabel", &ShowcasePanel::fillLabel);
    d.Field("buttonLabel", &ShowcasePanel::buttonLabel);
    d.Field("skyIndex", &ShowcasePanel::skyIndex);
    // The sky button's click binding refers to this operation by its string name, so the two must
    // change together.
    d.Op("SwitchSky", &ShowcasePanel::SwitchSky);
}

void ShowcasePanel::SwitchSky() {
    skyIndex = 1 - skyIndex;
    RenderSettings& s = RenderSettings::Active();
    s.skybox = skyIndex == 0 ? daySky : duskSky;
    // Fog takes the horizon colour so that distant geometry fades into the sky behind it. A null
    // sky keeps the old fog colour.
    if (s.skybox) s.fogColor = s.skybox->horizon;
    if (buttonLabel) buttonLabel->text = skyIndex == 0 ? "Switch sky (day)" : "Switch sky (dusk)";
}

void ShowcasePanel::OnUpdate() {
    if (!slider || !badge) return;
    float fill = slider->normalizedValue();
    badge->SetFillAmount(fill);
    if (fillLabel) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Fill <b>%d%%</b>", static_cast<int>(std::lround(fill * 100)));
        fillLabel->text = buf;
    }
}

BL_DEFINE_COMPONENT(ShowcaseController, Component)

void ShowcaseController::Describe(Describer<ShowcaseController>& d) {
    d.Field("speed", &ShowcaseController::speed);
    d.Field("sprintSpeed", &ShowcaseController::sprintSpeed);
    d.Field("yaw", &ShowcaseController::yaw);
    d.Field("pitch", &ShowcaseController::pitch);
}

void ShowcaseController::OnStart() {
    glm::vec3 e = transform().eulerAngles();
    yaw = e.y;
    // Here pitch is positive upwards, the reverse of the Euler x angle: 350 becomes 10, and 10
    // becomes -10.
    pitch = e.x > 180 ? 360 - e.x : -e.x;
}

void ShowcaseController::OnUpdate() {
    const InputState& in = InputState::Main();
    yaw += in.Axis(InputState::kLookYaw);
    pitch = std::clamp(pitch + in.Axis(InputState::kLookPitch), -80.0f, 80.0f);
    transform().SetRotation(Transform::EulerToQuat({-pitch, yaw, 0}));
    glm::vec2 move(in.Axis(InputState::kMoveX), in.Axis(InputState::kMoveY));
    // Only vectors longer than 1 are shortened, so diagonals gain no speed and a half-pushed axis
    // stays slow.
    if (glm::length(move) > 1) move = glm::normalize(move);
    float v = (in.IsHeld(InputState::kSprint) ? sprintSpeed : speed) * Time::deltaTime();
    float r = glm::radians(yaw);
    // Built from yaw alone, so looking up or down does not change walking speed or height. Yaw 90
    // makes forward +x.
    glm::vec3 forward(std::sin(r), 0, std::cos(r)), right(std::cos(r), 0, -std::sin(r));
    glm::vec3 pos = transform().position() + (forward * move.y + right * move.x) * v;
    if (in.IsHeld(InputState::kJump)) pos.y += v;
    if (in.IsHeld(InputState::kCrouch)) pos.y -= v;
    pos.y = std::clamp(pos.y, 0.3f, 12.0f);
    transform().SetPosition(pos);
}
