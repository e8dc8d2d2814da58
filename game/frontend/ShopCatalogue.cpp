/*
 * Turns the kit's weapon specs into the shop's display entries, built once and then shared. Build
 * first finds the best damage, fire rate and magazine among the guns, then scales each gun against
 * them; accuracy alone is absolute.
 */
#include "game/frontend/ShopCatalogue.h"

#include "kit/weapons/WeaponCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace frontend {

namespace {

// A value of 30 against a best of 120 gives 25. A best of zero gives 0 and avoids the division.
int Bar(float value, float best) {
    return best > 0.0f ? std::clamp(static_cast<int>(std::lround(100.0f * value / best)), 0, 100) : 0;
}

std::vector<ShopGun> Build() {
    std::vector<const WeaponStats*> specs;
    for (int i = 0; i < WeaponCatalogue::kShopCount; ++i)
        if (const WeaponStats* s = WeaponCatalogue::AtShopIndex(i)) specs.push_back(s);
    float mostDamage = 0.0f, fastest = 0.0f, mostRounds = 0.0f;
    for (const WeaponStats* s : specs) {
        // Damage is per shot: 8 pellets of 10 count as 80.
        mostDamage = std::max(mostDamage, s->damage * static_cast<float>(s->pellets));
        fastest = std::max(fastest, s->fireInterval > 0.0f ? 1.0f / s->fireInterval : 0.0f);
        mostRounds = std::max(mostRounds, static_cast<float>(s->magazine));
    }
    std::vector<ShopGun> guns;
    for (const WeaponStats* s : specs) {
        ShopGun g;
        g.id = s->id;
        g.name.assign(s->name);
        // The cast to unsigned char matters because toupper is undefined for negative values.
        for (char& c : g.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        g.price = s->price;
        g.damage = Bar(s->damage * static_cast<float>(s->pellets), mostDamage);
        g.fireRate = Bar(s->fireInterval > 0.0f ? 1.0f / s->fireInterval : 0.0f, fastest);
        // A settled cone of 0 degrees is perfect; each degree costs a fifth of the bar.
        g.accuracy = std::clamp(static_cast<int>(std::lround(100.0f - 20.0f * s->baseSpread)), 5, 100);
        g.magazine = s->magazine;
        g.magazineBar = Bar(static_cast<float>(s->magazine), mostRounds);
        g.handgun = s->kind == WeaponKind::Pistol;
        guns.push_back(std::move(g));
    }
    return guns;
}

} // namespace

const std::vector<ShopGun>& ShopGuns() {
    // Built on the first call; the returned reference stays valid afterwards.
    static const std::vector<ShopGun> guns = Build();
    return guns;
}

} // namespace frontend
