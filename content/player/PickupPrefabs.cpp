/*
 * Makes pickup prefabs by name on first request and hands out the same detached object from then
 * on: ammunition, a med kit or one of three guns, whose catalogue position goes into weaponNumber.
 */
#include "content/player/PickupPrefabs.h"

#include "kit/pickups/AmmoPickup.h"
#include "kit/pickups/MedKitPickup.h"
#include "kit/pickups/WeaponPickup.h"
#include "kit/weapons/WeaponCatalogue.h"

#include <map>
#include <memory>

namespace playerbuild {
namespace {

std::unique_ptr<platform::Object> Make(const std::string& name) {
    auto o = platform::Object::CreateDetached(name);
    if (name == "AmmoPickup") {
        o->AddComponent<AmmoPickup>();
    } else if (name == "MedKitPickup") {
        o->AddComponent<MedKitPickup>();
    } else {
        const int weapon = name == "M4Pickup"     ? WeaponCatalogue::kM4
                           : name == "MP5Pickup"  ? WeaponCatalogue::kMP5
                           : name == "AK47Pickup" ? WeaponCatalogue::kAK47
                                                  : -1;
        if (weapon < 0) return nullptr;
        o->AddComponent<WeaponPickup>().weaponNumber = weapon;
    }
    return o;
}

} // namespace

const platform::Object* PickupPrefab(const std::string& name) {
    // The map owns the prefabs until the program ends, so callers must not delete them. An unknown
    // name is stored as null and gives null again without another try.
    static std::map<std::string, std::unique_ptr<platform::Object>> made;
    auto it = made.find(name);
    if (it == made.end()) it = made.emplace(name, Make(name)).first;
    return it->second.get();
}

} // namespace playerbuild
