#include "kit/Firearm.h"

#include "platform/scene/Describe.h"

#include <algorithm>

namespace {
Firearm::EnabledHook& EnabledHookSlot() {
    static Firearm::EnabledHook hook;
    return hook;
}
}  // namespace

platform::Ref<Firearm> Firearm::current;

BL_DEFINE_COMPONENT(Firearm, platform::Component)

void Firearm::Describe(platform::Describer<Firearm>& d) {
    d.Field("ammo", &Firearm::ammo);
    d.Field("maxAmmo", &Firearm::maxAmmo);
    d.Field("weaponPicture", &Firearm::weaponPicture);
    d.Op("AddAmmo", &Firearm::AddAmmo);
    d.Op("SpendRound", &Firearm::SpendRound);
}

void Firearm::SetEnabledHook(EnabledHook hook) { EnabledHookSlot() = std::move(hook); }

void Firearm::OnEnable() {
    current = this;
    if (EnabledHook onEnabled = EnabledHookSlot()) onEnabled(*this);
}

void Firearm::OnDisable() {
    if (current.get() == this) current.reset();
}

int Firearm::AddAmmo(int rounds) {
    const int taken = std::clamp(maxAmmo - ammo, 0, std::max(rounds, 0));
    ammo += taken;
    return taken;
}

bool Firearm::SpendRound() {
    if (ammo < 1) return false;
    --ammo;
    return true;
}
