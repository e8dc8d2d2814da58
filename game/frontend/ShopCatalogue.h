#pragma once
// The guns of the weapon shop, in shop order: what the shop screen shows of each (name, price,
// the four specification bars) and which model the scene builds for it. Shop index i is
// ownership key "Gun<i+1>" and, taken into a mission, "Gun" = i + 2.
#include <span>
#include <string_view>

namespace frontend {

enum class GunShape { Pistol, Revolver, Smg, Carbine, Rifle, Shotgun, Marksman, Sniper, Lmg, AntiMaterial };

struct ShopGun {
    std::string_view name;
    int price;      // currency units
    int damage;     // specification bars, 0..100
    int fireRate;
    int accuracy;
    int magazine;   // rounds
    GunShape shape;
};

// The twelve guns of the shop.
std::span<const ShopGun> ShopGuns();
// Largest magazine of the shop, for scaling its bar.
int LargestMagazine();

}  // namespace frontend
