/*
 * Turns prefab names from the level data into shared templates, and draws the HUD weapon pictures
 * pixel by pixel. Soldier names are matched here; other names pass on to the pickup lookup, whose
 * nullptr marks an unknown one.
 */
#include "content/prefabs/Prefabs.h"

#include "content/player/PickupPrefabs.h"
#include "content/prefabs/SoldierPrefab.h"

#include <memory>

namespace prefabs {

const platform::Object& EnemySoldier() { return Soldier(2); }

platform::ui::Sprite WeaponPicture(const std::string& name) {
    constexpr int w = 96, h = 40;
    auto pixels = std::make_shared<platform::ui::SpritePixels>();
    pixels->width = w;
    pixels->height = h;
    pixels->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    // The far edges x1 and y1 are left unpainted, so boxes that meet at x = 80 do not overlap.
    // Nothing clips the box, so it must stay within 96 by 40.
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* p = &pixels->rgba[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = p[1] = p[2] = 235;
                p[3] = 255;
            }
    };
    // A name other than "grenade" gets the rifle's picture.
    if (name == "grenade") {
        fill(38, 10, 58, 36);  // body
        fill(44, 4, 52, 10);   // lever
    } else {
        fill(4, 12, 80, 20);   // barrel and body
        fill(80, 10, 92, 24);  // stock
        fill(40, 20, 48, 34);  // magazine
        fill(56, 20, 62, 30);  // grip
    }
    return platform::ui::Sprite::FromPixels(name, pixels);
}

const platform::Object* ByName(const std::string& name) {
    if (name == "EnemySoldier") return &EnemySoldier();
    if (name == "AllySoldier") return &Soldier(1);
    if (name == "MercenarySoldier") return &Soldier(3);
    return playerbuild::PickupPrefab(name);
}

}  // namespace prefabs
