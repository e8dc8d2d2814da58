#include "kit/weapons/WeaponCatalogue.h"

#include <array>

namespace {

using K = WeaponKind;
using F = WeaponFinish;

WeaponStats Gun(int position, int shop, std::string_view id, std::string_view name, K kind, F finish, int price) {
    WeaponStats s;
    s.position = position;
    s.shopIndex = shop;
    s.id = id;
    s.name = name;
    s.kind = kind;
    s.finish = finish;
    s.price = price;
    return s;
}

// damage, pellets, interval, automatic, magazine, reserve, max reserve, reload, range
WeaponStats& Handling(WeaponStats& s, float damage, int pellets, float interval, bool automatic, int magazine,
                     int reserve, int maxReserve, float reload, float range) {
    s.damage = damage;
    s.pellets = pellets;
    s.fireInterval = interval;
    s.automatic = automatic;
    s.magazine = magazine;
    s.reserve = reserve;
    s.maxReserve = maxReserve;
    s.reloadTime = reload;
    s.range = range;
    return s;
}

// settled spread, per shot, most, recovery per second, recoil, zoom field of view, noise radius
WeaponStats Aim(WeaponStats s, float base, float perShot, float most, float recovery, float recoil, float zoomFov,
               float noise, bool scope = false, bool silenced = false) {
    s.baseSpread = base;
    s.spreadPerShot = perShot;
    s.maxSpread = most;
    s.spreadRecovery = recovery;
    s.recoil = recoil;
    s.zoomFov = zoomFov;
    s.noiseRadius = noise;
    s.scope = scope;
    s.silenced = silenced;
    return s;
}

const std::array<WeaponStats, 17>& Table() {
    static const std::array<WeaponStats, 17> table = [] {
        std::array<WeaponStats, 17> t;
        WeaponStats s;
        s = Gun(0, -1, "knife", "Combat Knife", K::Melee, F::Black, 0);
        t[0] = Aim(Handling(s, 60, 1, 0.55f, false, 0, 0, 0, 0, 2.2f), 0, 0, 0, 0, 0.6f, 0, 0, false, true);
        s = Gun(1, -1, "sidearm", "Service Pistol", K::Pistol, F::Black, 0);
        t[1] = Aim(Handling(s, 22, 1, 0.22f, false, 12, 48, 96, 1.4f, 80), 0.9f, 1.2f, 5, 8, 1.6f, 50, 60);
        s = Gun(2, -1, "grenade", "Frag Grenade", K::Grenade, F::Olive, 0);
        t[2] = Aim(Handling(s, 160, 1, 1.1f, false, 1, 0, 0, 0, 6.0f), 0, 0, 0, 0, 0, 0, 150);
        s = Gun(3, 6, "m4", "M4", K::Rifle, F::Black, 2000);
        t[3] = Aim(Handling(s, 30, 1, 0.09f, true, 30, 120, 240, 2.2f, 200), 0.5f, 0.5f, 3.5f, 9, 1.2f, 40, 90);
        s = Gun(4, 7, "mp5", "MP5", K::Smg, F::Black, 1500);
        t[4] = Aim(Handling(s, 20, 1, 0.075f, true, 30, 150, 300, 2.0f, 120), 0.9f, 0.45f, 4.5f, 11, 0.8f, 45, 70);
        s = Gun(5, 8, "ak47", "AK47", K::Rifle, F::Wood, 2200);
        t[5] = Aim(Handling(s, 36, 1, 0.1f, true, 30, 120, 240, 2.5f, 200), 0.7f, 0.7f, 4.5f, 8, 1.7f, 40, 95);
        s = Gun(6, 9, "dmr", "Marksman Rifle", K::Rifle, F::Olive, 3000);
        t[6] = Aim(Handling(s, 55, 1, 0.3f, false, 10, 60, 120, 2.6f, 300), 0.3f, 1.5f, 4, 7, 2.5f, 22, 100, true);
        s = Gun(7, 10, "lmg", "Light Machine Gun", K::MachineGun, F::Olive, 3500);
        t[7] = Aim(Handling(s, 32, 1, 0.08f, true, 100, 200, 300, 4.5f, 220), 1.1f, 0.4f, 5, 6, 1.3f, 40, 110);
        s = Gun(8, 11, "heavysniper", "Heavy Sniper", K::Sniper, F::Tan, 5000);
        t[8] = Aim(Handling(s, 150, 1, 1.6f, false, 5, 25, 50, 3.6f, 500), 0.1f, 4, 6, 5, 5, 12, 130, true);
        s = Gun(9, -1, "silencedpistol", "Silenced Pistol", K::Pistol, F::Steel, 0);
        t[9] = Aim(Handling(s, 24, 1, 0.25f, false, 10, 40, 80, 1.6f, 70), 0.8f, 1.3f, 5, 8, 1.2f, 50, 8, false, true);
        s = Gun(10, 3, "pumpshotgun", "Pump Shotgun", K::Shotgun, F::Wood, 1000);
        t[10] = Aim(Handling(s, 14, 8, 0.85f, false, 6, 30, 60, 3.2f, 45), 4.0f, 1.5f, 7, 6, 3.2f, 50, 100);
        s = Gun(11, 4, "boltsniper", "Bolt Sniper", K::Sniper, F::Olive, 2500);
        t[11] = Aim(Handling(s, 95, 1, 1.2f, false, 5, 30, 60, 3.0f, 400), 0.15f, 3.5f, 6, 5, 4, 15, 120, true);
        s = Gun(12, -1, "suppressedsmg", "Suppressed SMG", K::Smg, F::Black, 0);
        t[12] = Aim(Handling(s, 18, 1, 0.08f, true, 30, 120, 240, 2.1f, 100), 1.0f, 0.45f, 4.5f, 10, 0.7f, 45, 10, false,
                    true);
        s = Gun(13, 5, "carbine", "Carbine", K::Rifle, F::Tan, 1800);
        t[13] = Aim(Handling(s, 28, 1, 0.095f, true, 30, 120, 240, 2.1f, 180), 0.6f, 0.55f, 4, 9, 1.1f, 40, 90);
        s = Gun(14, 1, "compactsmg", "Compact SMG", K::Smg, F::Steel, 800);
        t[14] = Aim(Handling(s, 16, 1, 0.06f, true, 32, 128, 256, 1.8f, 90), 1.2f, 0.5f, 5, 10, 0.7f, 50, 70);
        s = Gun(15, 0, "pistol", "Pistol", K::Pistol, F::Black, 0);
        t[15] = Aim(Handling(s, 26, 1, 0.28f, false, 8, 40, 80, 1.5f, 90), 0.8f, 1.5f, 5.5f, 7, 2.0f, 50, 70);
        s = Gun(16, 2, "autoshotgun", "Auto Shotgun", K::Shotgun, F::Black, 1200);
        t[16] = Aim(Handling(s, 12, 8, 0.3f, true, 8, 32, 64, 3.6f, 40), 4.5f, 1.2f, 8, 6, 2.6f, 50, 100);
        return t;
    }();
    return table;
}

}  // namespace

std::span<const WeaponStats> WeaponCatalogue::All() { return Table(); }

const WeaponStats* WeaponCatalogue::AtPosition(int position) {
    if (position < 0 || position >= static_cast<int>(Table().size())) return nullptr;
    return &Table()[static_cast<std::size_t>(position)];
}

const WeaponStats* WeaponCatalogue::AtShopIndex(int shopIndex) {
    for (const WeaponStats& s : Table())
        if (s.shopIndex >= 0 && s.shopIndex == shopIndex) return &s;
    return nullptr;
}

const WeaponStats* WeaponCatalogue::ById(std::string_view id) {
    for (const WeaponStats& s : Table())
        if (s.id == id) return &s;
    return nullptr;
}

std::optional<int> WeaponCatalogue::PositionForGunValue(int gunValue) {
    // The shop stores shop index + 2, so every gun it sells is delivered, the last ones too.
    if (gunValue < 2) return std::nullopt;
    const WeaponStats* sold = AtShopIndex(gunValue - 2);
    if (!sold) return std::nullopt;
    return sold->position;
}

std::string_view WeaponCatalogue::KindName(WeaponKind kind) {
    switch (kind) {
    case K::Melee: return "melee";
    case K::Pistol: return "pistol";
    case K::Smg: return "SMG";
    case K::Rifle: return "rifle";
    case K::Shotgun: return "shotgun";
    case K::Sniper: return "sniper";
    case K::MachineGun: return "machine gun";
    case K::Grenade: return "grenade";
    }
    return "weapon";
}
