/*
 * Runs the opposite phase of the shared cycle by passing false to fill::Step, so it keeps no turn
 * state of its own.
 */
#include "game/frontend/fill1.h"

#include "game/frontend/fill.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(fill1, platform::Component)

void fill1::Describe(platform::Describer<fill1>& d) {
    d.Field("my1", &fill1::my1);
    d.Field("Speed", &fill1::Speed);
}

void fill1::OnEnable() {
    if (my1) my1->SetFillAmount(0.0f);
}

void fill1::OnUpdate() {
    if (my1) fill::Step(*this, *my1, Speed, false);
}
