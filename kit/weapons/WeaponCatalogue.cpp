/*
 * Keeps the installed weapon table in a function-local static and answers lookups by list
 * position, shop index, id and saved gun value. Install replaces the whole table at once. The
 * lookups hand out pointers and views into it, so results obtained before an Install must not be
 * used after it.
 */
#include "kit/weapons/WeaponCatalogue.h"

#include <deque>
#include <string>
#include <vector>

namespace {

using K = WeaponKind;

struct Installed {
    std::vector<WeaponStats> weapons;
    std::deque<std::string> text; // the ids and names the entries point at
};

Installed& Current() {
    static Installed installed;
    return installed;
}

const std::vector<WeaponStats>& Table() { return Current().weapons; }

} // namespace

void WeaponCatalogue::Install(std::span<const WeaponStats> weapons) {
    Installed next;
    for (WeaponStats s : weapons) {
        // Growing a deque at its end leaves existing elements in place, so this view stays valid;
        // a vector could move the strings.
        s.id = next.text.emplace_back(s.id);
        s.name = next.text.emplace_back(s.name);
        next.weapons.push_back(s);
    }
    // The new table is complete before the old one goes, so `weapons` may even be a view of the
    // current table.
    Current() = std::move(next);
}

std::span<const WeaponStats> WeaponCatalogue::All() { return Table(); }

const WeaponStats* WeaponCatalogue::AtPosition(int position) {
    if (position < 0 || position >= static_cast<int>(Table().size())) return nullptr;
    return &Table()[static_cast<std::size_t>(position)];
}

const WeaponStats* WeaponCatalogue::AtShopIndex(int shopIndex) {
    // Without the check for 0 or more, asking for -1 would return the first weapon that is not
    // sold.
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
