/*
 * Gives the player a catalogue gun with spare rounds, puts it in hand and records it in the
 * preferences. The weapon number drives everything: the arsenal slot, the message, the model and
 * the key chosen by KeyFor.
 */
#include "kit/pickups/WeaponPickup.h"

#include "kit/weapons/Firearm.h"
#include "kit/weapons/PlayerArsenal.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "kit/weapons/WeaponModel.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(WeaponPickup, Pickup)

void WeaponPickup::Describe(platform::Describer<WeaponPickup>& d) {
    d.Field("weaponNumber", &WeaponPickup::weaponNumber);
    d.Field("savedKey", &WeaponPickup::savedKey);
}

std::string WeaponPickup::KeyFor() const {
    // An explicit key wins over the built-in ones. An empty result makes Give skip saving.
    if (!savedKey.empty()) return savedKey;
    switch (weaponNumber) {
    case WeaponCatalogue::kM4: return "M4";
    case WeaponCatalogue::kMP5: return "MP5";
    case WeaponCatalogue::kAK47: return "AK47";
    default: return {};
    }
}

std::string WeaponPickup::Message() const {
    const WeaponStats* stats = WeaponCatalogue::AtPosition(weaponNumber);
    return "Picked Up An " + std::string(stats ? stats->name : "Weapon") + "!";
}

bool WeaponPickup::Give(platform::Object& player) {
    PlayerArsenal* arsenal = player.GetComponentInChildren<PlayerArsenal>(true);
    if (!arsenal || !arsenal->GiveWeapon(weaponNumber)) return false;
    // The result is ignored on purpose: once GiveWeapon has succeeded, the pickup counts as
    // collected even if no rounds fit.
    if (Firearm* gun = arsenal->FirearmAt(weaponNumber)) gun->AddAmmo(gun->bulletsPerClip * 2);
    arsenal->SelectWeapon(weaponNumber);
    if (const std::string key = KeyFor(); !key.empty()) platform::Prefs::SetInt(key, weaponNumber);
    return true;
}

void WeaponPickup::BuildModel(platform::Object& model) {
    const WeaponStats* stats = WeaponCatalogue::AtPosition(weaponNumber);
    // A number missing from the catalogue still gets a visible model, the M4's.
    platform::Object& gun = WeaponModel::Build(model, stats ? stats->id : "m4");
    gun.transform().SetLocalScale(glm::vec3(1.4f));
}
