/*
 * Polls Firearm::current each frame and turns its state into the label's text, remembering what
 * was last shown.
 */
#include "kit/weapons/AmmoCounter.h"

#include "kit/weapons/Firearm.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(AmmoCounter, platform::Component)

void AmmoCounter::Describe(platform::Describer<AmmoCounter>& d) { d.Field("label", &AmmoCounter::label); }

void AmmoCounter::OnUpdate() {
    platform::ui::Text* text = label.get();
    if (!text) return;
    const Firearm* gun = Firearm::current.get();
    // Minus one matches the initial shown values, so starting without a weapon leaves the label
    // untouched.
    const int ammo = gun ? gun->ammo : -1, reserve = gun ? gun->reserveAmmo : -1;
    const bool reloading = gun && gun->reloading;
    // Only a change rewrites the text, so a steady HUD costs nothing.
    if (gun == shownWeapon_ && ammo == shownAmmo_ && reserve == shownReserve_ && reloading == shownReloading_) return;
    shownWeapon_ = gun;
    shownAmmo_ = ammo;
    shownReserve_ = reserve;
    shownReloading_ = reloading;
    // Melee is tested first because its constant single round would otherwise be printed.
    if (!gun || gun->IsMelee()) text->text = "";
    else if (reloading) text->text = "RELOADING";
    else if (gun->bulletsPerClip <= 0) text->text = std::to_string(ammo);
    else text->text = std::to_string(ammo) + " / " + std::to_string(reserve);
}
