#pragma once
// The weapon shop's view of the kit's weapon catalogue, in shop order: the name and price as the
// shop shows them and the four stat bars (0..100) worked out from how each gun handles,
// relative to the other guns of the shop. Shop index i is ownership key "Gun<i+1>" and, taken into
// a mission, "Gun" = i + 2.
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct ShopGun {
    std::string_view id; // the catalogue id: model and icon lookups
    std::string name;    // upper case, as the shop labels it
    int price = 0;
    int damage = 0; // bars, 0..100
    int fireRate = 0;
    int accuracy = 0;
    int magazineBar = 0;
    int magazine = 0; // rounds
    bool handgun = false;
};

// The guns the shop sells (the catalogue's shop entries, by shop index).
const std::vector<ShopGun>& ShopGuns();

} // namespace frontend
