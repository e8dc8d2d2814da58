#include "game/frontend/ShopCatalogue.h"

#include <algorithm>
#include <array>

namespace frontend {

namespace {
// Prices climb with the gun; the second gun costs exactly a new player's 1000.
constexpr std::array<ShopGun, 12> kGuns{{
    {"P9 SIDEARM", 0, 28, 45, 62, 15, GunShape::Pistol},
    {"VIPER SMG", 1000, 30, 88, 48, 30, GunShape::Smg},
    {"R6 MAGNUM", 1500, 58, 25, 70, 6, GunShape::Revolver},
    {"FALCON CARBINE", 2500, 44, 70, 64, 30, GunShape::Carbine},
    {"RANGER AR", 3500, 50, 68, 70, 30, GunShape::Rifle},
    {"HORNET PDW", 4500, 34, 95, 52, 40, GunShape::Smg},
    {"STRIKER 12G", 5500, 86, 22, 30, 8, GunShape::Shotgun},
    {"WARDEN DMR", 7000, 68, 40, 84, 20, GunShape::Marksman},
    {"TALON SNIPER", 9000, 92, 12, 96, 5, GunShape::Sniper},
    {"BULLDOG LMG", 11000, 56, 84, 46, 100, GunShape::Lmg},
    {"REAPER AR-X", 14000, 62, 78, 76, 35, GunShape::Rifle},
    {"TITAN .50", 18000, 100, 10, 90, 5, GunShape::AntiMaterial},
}};
}  // namespace

std::span<const ShopGun> ShopGuns() { return kGuns; }

int LargestMagazine() {
    int most = 1;
    for (const ShopGun& g : kGuns) most = std::max(most, g.magazine);
    return most;
}

}  // namespace frontend
