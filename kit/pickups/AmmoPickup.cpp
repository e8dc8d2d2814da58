/*
 * Hands out spare rounds and builds the look of the ammunition box. Give tries the gun in hand and
 * then the carried guns in list order, stopping at the first that accepts any rounds; if none
 * does, it returns false and the base class leaves the pickup in place.
 */
#include "kit/pickups/AmmoPickup.h"

#include "kit/effects/LowPolyModel.h"
#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(AmmoPickup, Pickup)

void AmmoPickup::Describe(platform::Describer<AmmoPickup>& d) { d.Field("magazines", &AmmoPickup::magazines); }

namespace {
bool Refill(Firearm* gun, int magazines) {
    if (!gun || gun->bulletsPerClip <= 0) return false;
    // A magazines value below 1 counts as 1. Success depends on AddAmmo reporting more than zero,
    // so a gun that takes nothing lets the search go on.
    return gun->AddAmmo(gun->bulletsPerClip * std::max(magazines, 1)) > 0;
}
}  // namespace

bool AmmoPickup::Give(platform::Object& player) {
    PlayerArsenal* arsenal = player.GetComponentInChildren<PlayerArsenal>(true);
    if (!arsenal) return false;
    if (Refill(arsenal->CurrentFirearm(), magazines)) return true;
    for (int i = 0; i < static_cast<int>(arsenal->weaponOrder.size()); ++i)
        if (arsenal->IsCarried(i) && Refill(arsenal->FirearmAt(i), magazines)) return true;
    return false;
}

void AmmoPickup::BuildModel(platform::Object& model) {
    LowPolyModel box({platform::Color(0.32f, 0.36f, 0.22f), platform::Color(0.78f, 0.6f, 0.25f),
                      platform::Color(0.15f, 0.15f, 0.15f)});
    box.Box(0, {0.0f, 0.0f, 0.0f}, {0.42f, 0.22f, 0.26f});
    box.Box(2, {0.0f, 0.12f, 0.0f}, {0.12f, 0.03f, 0.05f});
    for (int i = 0; i < 4; ++i) box.Post(1, {-0.12f + 0.08f * i, 0.16f, 0.07f}, 0.014f, 0.1f, 8);
    box.Build(model, "Box");
}
