/*
 * Runs one side of a two-image fill cycle and holds the step that both sides share. OnUpdate only
 * passes its image, speed and turn value to Step, which grows or empties the image and flips the
 * static flag; a delayed routine later sets the flag back.
 */
#include "game/frontend/fill.h"

#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

BL_DEFINE_COMPONENT(fill, platform::Component)

void fill::Describe(platform::Describer<fill>& d) {
    d.Field("my1", &fill::my1);
    d.Field("Speed", &fill::Speed);
    d.Property("run", &fill::RunField, &fill::SetRunField);
}

namespace {
platform::Routine SetRunLater(bool value) {
    co_await platform::WaitSecondsRealtime(0.9f);
    fill::run = value;
}
} // namespace

void fill::Step(platform::Component& owner, platform::ui::Image& image, float speed, bool growsWhile) {
    if (image.fillAmount() < 1.0f && run == growsWhile) {
        // At the default Speed of 0.01 an empty image needs about 100 s of growth to fill.
        image.SetFillAmount(image.fillAmount() + speed * platform::Time::deltaTime());
        return;
    }
    // Each frame on this side starts its own hand-back, as the turn's end may be seen many times.
    run = !growsWhile;
    image.SetFillAmount(0.0f);
    owner.StartRoutine(SetRunLater(growsWhile));
}

void fill::OnEnable() {
    if (my1) my1->SetFillAmount(0.0f);
    run = true;
}

void fill::OnUpdate() {
    if (my1) Step(*this, *my1, Speed, true);
}
