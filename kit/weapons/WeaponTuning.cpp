/*
 * Turns the parsed tuning document into weapon stats and particle bursts, gathering faults as it
 * goes instead of stopping at the first. Read takes the weapons entry by entry and then the six
 * bursts; each object is read through a Fields, which writes a value only once it has passed its
 * check and otherwise appends to the one problem list they share. Checks between entries come
 * after an entry's own fields. Install looks at that list and passes the result on only when it is
 * empty and there are weapons.
 */
#include "kit/weapons/WeaponTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>
#include <string_view>

namespace {

using platform::JsonValue;

// Choice casts a name's index here straight to the enum, so the order must follow the
// enumerators': "shotgun" is entry 4 and becomes the kind with value 4.
constexpr std::string_view kKindNames[] = {"melee",   "pistol", "smg",        "rifle",
                                           "shotgun", "sniper", "machineGun", "grenade"};
constexpr std::string_view kFinishNames[] = {"black", "tan", "olive", "wood", "steel"};

// Reads the fields of one object, each a problem under `path` when missing or out of range.
class Fields {
public:
    // Keeps references to the object and the problem list, so both must outlive it. A value that
    // is no object is reported once, under its own path; Get then stays silent, which spares a
    // "missing" for each field.
    Fields(const JsonValue& object, std::string path, std::vector<TuningProblem>& problems)
        : object_(object), path_(std::move(path)), problems_(problems) {
        if (!object.isObject()) Problem("", "expected an object");
    }

    void Int(const char* key, int& out, int low, int high) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->isInteger() || v->AsInteger() < low || v->AsInteger() > high)
            return Problem(key, "expected a whole number in " + std::to_string(low) + ".." + std::to_string(high));
        out = static_cast<int>(v->AsInteger());
    }
    void Float(const char* key, float& out, float low, float high) {
        const JsonValue* v = Get(key);
        if (!v) return;
        const double n = v->AsNumber();
        // The bounds are floats widened to double: 0.01f is slightly below 0.01, so a file's 0.01
        // passes the lower bound of fireInterval.
        if (!v->isNumber() || !std::isfinite(n) || n < low || n > high)
            return Problem(key, "expected a number in " + Text(low) + ".." + Text(high));
        out = static_cast<float>(n);
    }
    void Bool(const char* key, bool& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->isBool()) return Problem(key, "expected true or false");
        out = v->AsBool();
    }
    // A non-empty text, kept in `text` so `out` can point at it.
    void Name(const char* key, std::string_view& out, std::deque<std::string>& text) {
        const JsonValue* v = Get(key);
        if (!v) return;
        if (!v->isString() || v->AsString().empty()) return Problem(key, "expected a text");
        // Growing a deque at its end leaves its elements where they are, so views handed out
        // earlier stay valid; a vector would move the strings.
        out = text.emplace_back(v->AsString());
    }
    template <class E, std::size_t N>
    void Choice(const char* key, E& out, const std::string_view (&names)[N]) {
        const JsonValue* v = Get(key);
        if (!v) return;
        const auto* at = v->isString() ? std::find(std::begin(names), std::end(names), v->AsString()) : std::end(names);
        if (at == std::end(names)) {
            std::string all;
            for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
            return Problem(key, "expected one of " + all);
        }
        out = static_cast<E>(at - std::begin(names));
    }
    void Colour(const char* key, platform::Color& out) {
        const JsonValue* v = Get(key);
        if (!v) return;
        // Gathered aside so that a colour with one bad part leaves `out` untouched. The loop's
        // `ok` also keeps the index off an array of the wrong size.
        float c[3] = {};
        bool ok = v->isArray() && v->size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) {
            const JsonValue& e = (*v)[i];
            ok = e.isNumber() && e.AsNumber() >= 0.0 && e.AsNumber() <= 1.0;
            if (ok) c[i] = static_cast<float>(e.AsNumber());
        }
        if (!ok) return Problem(key, "expected [r, g, b], each 0..1");
        out = platform::Color(c[0], c[1], c[2]);
    }
    void Problem(const std::string& key, const std::string& what) {
        problems_.push_back({key.empty() ? path_ : path_ + "." + key, what});
    }

private:
    // The value under `key`, or null when the caller has nothing to read. An absent key and an
    // explicit JSON null are both reported as missing.
    const JsonValue* Get(const char* key) {
        if (!object_.isObject()) return nullptr;
        const JsonValue& v = object_[key];
        if (v.isNull()) {
            Problem(key, "missing");
            return nullptr;
        }
        return &v;
    }
    // to_string writes six decimals: 0.01 becomes "0.010000" and is cut to "0.01"; 100 becomes
    // "100.000000", then "100.", then "100". The point stops the trimming before the zeros of the
    // whole part.
    static std::string Text(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const JsonValue& object_;
    std::string path_;
    std::vector<TuningProblem>& problems_;
};

constexpr float kFar = 10000.0f; // world units: no gun reaches, no sound carries further

// Reads every field even after a fault, so one pass lists them all; a field that failed keeps its
// WeaponStats default. The id and name are views into `text`.
WeaponStats ReadWeapon(const JsonValue& v, const std::string& path, std::deque<std::string>& text,
                       std::vector<TuningProblem>& problems) {
    WeaponStats s;
    Fields f(v, path, problems);
    f.Int("position", s.position, 0, WeaponTuning::kMaxWeapons - 1);
    f.Int("shopIndex", s.shopIndex, -1, WeaponCatalogue::kShopCount - 1);
    f.Name("id", s.id, text);
    f.Name("name", s.name, text);
    f.Choice("kind", s.kind, kKindNames);
    f.Choice("finish", s.finish, kFinishNames);
    f.Int("price", s.price, 0, 1000000);
    f.Float("damage", s.damage, 0.0f, 100000.0f);
    f.Int("pellets", s.pellets, 1, 64);
    f.Float("fireInterval", s.fireInterval, 0.01f, 60.0f);
    f.Bool("automatic", s.automatic);
    f.Int("magazine", s.magazine, 0, 10000);
    f.Int("reserve", s.reserve, 0, 100000);
    f.Int("maxReserve", s.maxReserve, 0, 100000);
    f.Float("reloadTime", s.reloadTime, 0.0f, 60.0f);
    f.Float("range", s.range, 0.0f, kFar);
    f.Float("baseSpread", s.baseSpread, 0.0f, 90.0f);
    f.Float("spreadPerShot", s.spreadPerShot, 0.0f, 90.0f);
    f.Float("maxSpread", s.maxSpread, 0.0f, 90.0f);
    f.Float("spreadRecovery", s.spreadRecovery, 0.0f, 1000.0f);
    f.Float("recoil", s.recoil, 0.0f, 90.0f);
    f.Float("zoomFov", s.zoomFov, 0.0f, 179.0f);
    f.Bool("scope", s.scope);
    f.Bool("silenced", s.silenced);
    f.Float("noiseRadius", s.noiseRadius, 0.0f, kFar);
    if (s.reserve > s.maxReserve) f.Problem("reserve", "is more than maxReserve");
    return s;
}

ParticleBurst::Settings ReadBurst(const JsonValue& v, const std::string& path, std::vector<TuningProblem>& problems) {
    ParticleBurst::Settings s;
    Fields f(v, path, problems);
    f.Colour("colour", s.colour);
    f.Bool("glow", s.glow);
    f.Int("count", s.count, 1, WeaponTuning::kMaxBurstCount);
    f.Float("speed", s.speed, 0.0f, 100.0f);
    f.Float("spread", s.spread, 0.0f, 1.0f);
    f.Float("lifeTime", s.lifeTime, 0.01f, 60.0f);
    f.Float("size", s.size, 0.0f, 10.0f);
    f.Float("endSize", s.endSize, 0.0f, 10.0f);
    f.Float("gravity", s.gravity, -100.0f, 100.0f);
    f.Float("drag", s.drag, 0.0f, 100.0f);
    return s;
}

} // namespace

WeaponTuning WeaponTuning::Read(const JsonValue& document) {
    WeaponTuning t;
    const JsonValue& list = document["weapons"];
    if (!list.isArray() || list.size() == 0) {
        t.problems.push_back({"weapons", "missing or not a list"});
    } else if (list.size() > static_cast<std::size_t>(kMaxWeapons)) {
        t.problems.push_back({"weapons", "has " + std::to_string(list.size()) + " entries, at most " +
                                             std::to_string(kMaxWeapons) + " are read"});
    } else {
        std::set<std::string_view> ids;
        std::set<int> sold;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = "weapons[" + std::to_string(i) + "]";
            // The checks below need sound fields, so an entry that added problems skips them;
            // otherwise two entries without an id would both carry the default one and the second
            // be reported as a duplicate.
            const std::size_t before = t.problems.size();
            WeaponStats s = ReadWeapon(list[i], path, t.text, t.problems);
            if (t.problems.size() == before) {
                if (s.position != static_cast<int>(i))
                    t.problems.push_back({path + ".position", "is " + std::to_string(s.position) +
                                                                  ", the list's entry " + std::to_string(i) +
                                                                  " must have position " + std::to_string(i)});
                if (!ids.insert(s.id).second) t.problems.push_back({path + ".id", std::string(s.id) + " twice"});
                // -1 is for weapons not sold and may repeat. Entries are taken in order, so the
                // later of two sharing a slot is named.
                if (s.shopIndex >= 0 && !sold.insert(s.shopIndex).second)
                    t.problems.push_back({path + ".shopIndex", std::to_string(s.shopIndex) + " is sold twice"});
            }
            // A faulty entry is added too, which keeps indices in step with the list; Install
            // refuses the whole.
            t.weapons.push_back(s);
        }
        // Only asked while nothing else is wrong: a faulty entry never reached `sold`, so its slot
        // would look empty. The first gap ends the search too, as it is itself a problem.
        for (int shop = 0; shop < WeaponCatalogue::kShopCount; ++shop)
            if (t.problems.empty() && !sold.count(shop))
                t.problems.push_back({"weapons", "no weapon has shopIndex " + std::to_string(shop)});
        if (list.size() <= static_cast<std::size_t>(WeaponCatalogue::kMainWeapon))
            t.problems.push_back({"weapons", "has " + std::to_string(list.size()) + " entries, the mission names " +
                                                 std::to_string(WeaponCatalogue::kMainWeapon + 1)});
    }
    // Read whatever became of the weapons. Without a section, each of its bursts reports itself as
    // no object.
    const JsonValue& impacts = document["impacts"];
    t.bursts.dust = ReadBurst(impacts["dust"], "impacts.dust", t.problems);
    t.bursts.metal = ReadBurst(impacts["metal"], "impacts.metal", t.problems);
    t.bursts.flesh = ReadBurst(impacts["flesh"], "impacts.flesh", t.problems);
    const JsonValue& explosion = document["explosion"];
    t.bursts.fire = ReadBurst(explosion["fire"], "explosion.fire", t.problems);
    t.bursts.smoke = ReadBurst(explosion["smoke"], "explosion.smoke", t.problems);
    t.bursts.debris = ReadBurst(explosion["debris"], "explosion.debris", t.problems);
    return t;
}

bool WeaponTuning::Install() const {
    // A tuning that was never read (its file could not be) has no weapons and no problems either.
    if (!problems.empty() || weapons.empty()) return false;
    // Both are replaced after the single check above, so weapons and bursts change together or not
    // at all.
    WeaponCatalogue::Install(weapons);
    ImpactEffects::SetBursts(bursts);
    return true;
}
