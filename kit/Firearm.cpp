/*
 * Keeps a weapon's round count within its limits and records the weapon enabled last in the shared
 * current reference.
 */
#include "kit/Firearm.h"

#include "kit/KitEvents.h"
#include "platform/scene/Describe.h"
#include "platform/scene/SceneEvents.h"

#include <algorithm>

platform::Ref<Firearm> Firearm::current;

BL_DEFINE_COMPONENT(Firearm, platform::Component)

void Firearm::Describe(platform::Describer<Firearm>& d) {
    d.Field("ammo", &Firearm::ammo);
    d.Field("maxAmmo", &Firearm::maxAmmo);
    d.Field("weaponPicture", &Firearm::weaponPicture);
    d.Op("AddAmmo", &Firearm::AddAmmo);
    d.Op("SpendRound", &Firearm::SpendRound);
}

void Firearm::OnEnable() {
    current = this;
    platform::SceneEvents::Publish(WeaponEnabledEvent{this});
}

void Firearm::OnDisable() {
    // A weapon enabled later may already hold current, and disabling this one must not clear it.
    if (current.get() == this) current.reset();
}

int Firearm::AddAmmo(int rounds) {
    // With 5 of 8 rounds, adding 10 clamps the free 3 to 0..10 and takes 3; a negative request
    // takes 0.
    const int taken = std::clamp(maxAmmo - ammo, 0, std::max(rounds, 0));
    ammo += taken;
    return taken;
}

bool Firearm::SpendRound() {
    if (ammo < 1) return false;
    --ammo;
    return true;
}
