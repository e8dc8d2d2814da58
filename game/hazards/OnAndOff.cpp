#include "game/hazards/OnAndOff.h"

#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(OnAndOff, platform::Component)

void OnAndOff::Describe(platform::Describer<OnAndOff>& d) {
    d.Field("gas", &OnAndOff::gas);
    d.Op("GasOFF", &OnAndOff::GasOFF);
}

void OnAndOff::OnStart() { InvokeRepeating("GasOFF", kPeriod, kPeriod); }

// The timetable belongs to the running vent: a vent switched off keeps its gas as it is.
void OnAndOff::OnDisable() { CancelInvoke("GasOFF"); }

void OnAndOff::GasOFF() { StartRoutine(GasOn()); }

platform::Routine OnAndOff::GasOn() {
    co_await platform::WaitSeconds(kHideAfter);
    if (gas) gas->SetActive(false);
    co_await platform::WaitSeconds(kHiddenFor);
    if (gas) gas->SetActive(true);
}
