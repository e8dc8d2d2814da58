#include "game/frontend/fill1.h"

#include "game/frontend/fill.h"
#include "platform/scene/Describe.h"
#include "platform/time/Time.h"

BL_DEFINE_COMPONENT(fill1, platform::Component)

void fill1::Describe(platform::Describer<fill1>& d) {
    d.Field("my1", &fill1::my1);
    d.Field("Speed", &fill1::Speed);
}

void fill1::OnEnable() {
    if (my1) my1->SetFillAmount(0.0f);
}

void fill1::OnUpdate() {
    if (!my1) return;
    if (my1->fillAmount() < 1.0f && !fill::run) {
        my1->SetFillAmount(my1->fillAmount() + Speed * platform::Time::deltaTime());
        return;
    }
    fill::run = true;
    my1->SetFillAmount(0.0f);
    StartRoutine(TurnBack());
}

platform::Routine fill1::TurnBack() {
    co_await platform::WaitSecondsRealtime(0.9f);
    fill::run = false;
}
