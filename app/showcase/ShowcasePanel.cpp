#include "app/showcase/ShowcasePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/input/InputState.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"
#include "platform/window/Screen.h"

using namespace platform;

BL_DEFINE_COMPONENT(ShowcasePanel, Component)

void ShowcasePanel::Describe(Describer<ShowcasePanel>& d) {
    d.Field("fillAmount", &ShowcasePanel::fillAmount);
    d.Field("skyIndex", &ShowcasePanel::skyIndex);
    d.Op("SwitchSky", &ShowcasePanel::SwitchSky);
}

ShowcasePanel::Layout ShowcasePanel::ComputeLayout(glm::vec2 screen) {
    float k = std::max(screen.y / 720.0f, 0.25f);
    Layout l;
    l.scale = k;
    l.panel = {24 * k, 24 * k, 380 * k, 330 * k};
    float x = l.panel.x + 20 * k, w = l.panel.width - 40 * k;
    l.title = {x, l.panel.y + 14 * k, w, 36 * k};
    l.body = {x, l.panel.y + 56 * k, w, 60 * k};
    l.image = {x, l.panel.y + 126 * k, 96 * k, 96 * k};
    l.fillLabel = {x + 112 * k, l.panel.y + 126 * k, w - 112 * k, 96 * k};
    l.sliderTrack = {x, l.panel.y + 240 * k, w, 18 * k};
    l.button = {x, l.panel.y + 274 * k, w, 40 * k};
    return l;
}

void ShowcasePanel::SwitchSky() {
    skyIndex = 1 - skyIndex;
    RenderSettings& s = RenderSettings::Active();
    s.skybox = skyIndex == 0 ? daySky : duskSky;
    if (s.skybox) s.fogColor = s.skybox->horizon;
}

void ShowcasePanel::OnEnable() {
    overlayId = RenderSystem::Get().AddOverlay(10, [this](Painter2D& p) { Draw(p); });
    RenderSystem::Get().input().pointerOverUi = [](glm::vec2 p) { return ComputeLayout(Screen::size()).panel.Contains(p); };
}

void ShowcasePanel::OnDisable() {
    RenderSystem::Get().RemoveOverlay(overlayId);
    RenderSystem::Get().input().pointerOverUi = nullptr;
    dragging = buttonHeld = false;
}

void ShowcasePanel::OnUpdate() {
    const InputState& in = InputState::Main();
    glm::vec2 p(in.Axis(InputState::kPointerX), in.Axis(InputState::kPointerY));
    Layout l = ComputeLayout(Screen::size());
    Rect2D sliderHit{l.sliderTrack.x - 8 * l.scale, l.sliderTrack.y - 10 * l.scale, l.sliderTrack.width + 16 * l.scale,
                     l.sliderTrack.height + 20 * l.scale};
    if (in.WasPressed(InputState::kPointer)) {
        dragging = sliderHit.Contains(p);
        buttonHeld = l.button.Contains(p);
    }
    if (dragging && (in.IsHeld(InputState::kPointer) || in.WasReleased(InputState::kPointer)))
        fillAmount = std::clamp((p.x - l.sliderTrack.x) / l.sliderTrack.width, 0.0f, 1.0f);
    if (in.WasReleased(InputState::kPointer)) {
        if (buttonHeld && l.button.Contains(p)) SwitchSky(); // a click is a press and release on the button
        dragging = buttonHeld = false;
    }
}

void ShowcasePanel::Draw(Painter2D& p) const {
    Layout l = ComputeLayout(glm::vec2(p.Size()));
    float k = l.scale;
    p.FillRect(l.panel, Color(0.05f, 0.06f, 0.08f, 0.78f), 10 * k);
    p.StrokeRect(l.panel, Color(1, 1, 1, 0.25f), 1.5f * k, 10 * k);

    TextStyle title;
    title.size = 30 * k;
    title.bold = true;
    title.color = Color(0.95f, 0.95f, 0.92f);
    p.DrawText(l.title, "BLACKLINE", title);
    TextStyle body;
    body.size = 16 * k;
    body.color = Color(0.85f, 0.87f, 0.9f);
    p.DrawText(l.body, "<b>Showcase</b>: <color=#ffcc33>lit scene</color>, shadows, fog and sky. WASD to move, drag with the right button to look.", body);

    p.FillCircle({l.image.x + l.image.width / 2, l.image.y + l.image.height / 2}, l.image.width / 2, Color(1, 1, 1, 0.12f));
    ImageStyle img;
    img.filled = true;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = 2;
    img.fillAmount = fillAmount;
    p.DrawImage(l.image, badge, img);
    TextStyle label;
    label.size = 22 * k;
    label.anchor = TextAnchor::MiddleLeft;
    char buf[64];
    std::snprintf(buf, sizeof buf, "Fill <b>%d%%</b>", static_cast<int>(std::lround(fillAmount * 100)));
    p.DrawText(l.fillLabel, buf, label);

    const Rect2D& t = l.sliderTrack;
    p.FillRect({t.x, t.y + t.height * 0.35f, t.width, t.height * 0.3f}, Color(1, 1, 1, 0.25f), 3 * k);
    p.FillRect({t.x, t.y + t.height * 0.35f, t.width * fillAmount, t.height * 0.3f}, Color(1.0f, 0.8f, 0.2f), 3 * k);
    p.FillCircle({t.x + t.width * fillAmount, t.y + t.height / 2}, t.height * 0.6f, Color(1, 1, 1));

    const InputState& in = InputState::Main();
    glm::vec2 ptr(in.Axis(InputState::kPointerX), in.Axis(InputState::kPointerY));
    bool hover = l.button.Contains(ptr);
    Color bc = buttonHeld ? Color(0.9f, 0.6f, 0.1f) : hover ? Color(0.35f, 0.45f, 0.6f) : Color(0.25f, 0.32f, 0.42f);
    p.FillRect(l.button, bc, 6 * k);
    TextStyle bt;
    bt.size = 18 * k;
    bt.anchor = TextAnchor::MiddleCenter;
    bt.bold = true;
    p.DrawText(l.button, skyIndex == 0 ? "Switch sky (day)" : "Switch sky (dusk)", bt);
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
    pitch = e.x > 180 ? 360 - e.x : -e.x;
}

void ShowcaseController::OnUpdate() {
    const InputState& in = InputState::Main();
    yaw += in.Axis(InputState::kLookYaw);
    pitch = std::clamp(pitch + in.Axis(InputState::kLookPitch), -80.0f, 80.0f);
    transform().SetRotation(Transform::EulerToQuat({-pitch, yaw, 0}));
    glm::vec2 move(in.Axis(InputState::kMoveX), in.Axis(InputState::kMoveY));
    if (glm::length(move) > 1) move = glm::normalize(move);
    float v = (in.IsHeld(InputState::kSprint) ? sprintSpeed : speed) * Time::deltaTime();
    float r = glm::radians(yaw);
    glm::vec3 forward(std::sin(r), 0, std::cos(r)), right(std::cos(r), 0, -std::sin(r));
    glm::vec3 pos = transform().position() + (forward * move.y + right * move.x) * v;
    if (in.IsHeld(InputState::kJump)) pos.y += v;
    if (in.IsHeld(InputState::kCrouch)) pos.y -= v;
    pos.y = std::clamp(pos.y, 0.3f, 12.0f);
    transform().SetPosition(pos);
}
