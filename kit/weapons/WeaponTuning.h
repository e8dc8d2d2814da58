#pragma once
// The weapons' and impact effects' tuning as the game's weapon data gives it (a JSON document):
//   {"weapons":   [ {position, shopIndex, id, name, kind, finish, price, damage, pellets,
//                    fireInterval, automatic, magazine, reserve, maxReserve, reloadTime, range,
//                    baseSpread, spreadPerShot, maxSpread, spreadRecovery, recoil, zoomFov, scope,
//                    silenced, noiseRadius}, ... ]      every WeaponStats field by its name
//    "impacts":   {dust, metal, flesh}                  a bullet's burst on each surface
//    "explosion": {fire, smoke, debris}}                a blast's three bursts
//   a burst: {colour: [r, g, b], glow, count, speed, spread, lifeTime, size, endSize, gravity, drag}
// Every field is required; each missing or bad one is a problem naming its field. The reader takes
// a parsed document: the caller reads the file within its size and depth limits.
#include "kit/effects/ImpactEffects.h"
#include "kit/weapons/WeaponCatalogue.h"
#include "platform/data/Json.h"

#include <deque>
#include <string>
#include <vector>

struct TuningProblem {
    std::string field; // "weapons[3].damage"
    std::string what;  // "missing", "expected a number", ...
};

struct WeaponTuning {
    static constexpr int kMaxWeapons = 64;
    static constexpr int kMaxBurstCount = 64; // cubes of one burst

    std::vector<WeaponStats> weapons; // in list-position order; names point into `text`
    ImpactEffects::Bursts bursts;
    std::vector<TuningProblem> problems;

    static WeaponTuning Read(const platform::JsonValue& document);
    // Makes this the catalogue and the effects' bursts. Only a tuning read without problems is
    // installed; false otherwise (nothing changes then).
    bool Install() const;

    WeaponTuning() = default;
    WeaponTuning(WeaponTuning&&) = default; // the names' texts keep their place
    WeaponTuning& operator=(WeaponTuning&&) = default;
    WeaponTuning(const WeaponTuning&) = delete;
    WeaponTuning& operator=(const WeaponTuning&) = delete;

private:
    std::deque<std::string> text;
};
