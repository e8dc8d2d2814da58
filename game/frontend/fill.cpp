#include "game/frontend/fill.h"

#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

BL_DEFINE_COMPONENT(fill, platform::Component)

void fill::Describe(platform::Describer<fill>& d) {
    d.Field("my1", &fill::my1);
    d.Field("Speed", &fill::Speed);
    d.Property("run", &fill::RunField, &fill::SetRunField);
}

void fill::OnEnable() {
    if (my1) my1->SetFillAmount(0.0f);
    run = true;
}

void fill::OnUpdate() {
    if (!my1) return;
    if (my1->fillAmount() < 1.0f && run) {
        my1->SetFillAmount(my1->fillAmount() + Speed * platform::Time::deltaTime());
        return;
    }
    run = false;
    my1->SetFillAmount(0.0f);
    StartRoutine(TurnBack());
}

platform::Routine fill::TurnBack() {
    co_await platform::WaitSecondsRealtime(0.9f);
    run = true;
}
