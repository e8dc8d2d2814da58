#pragma once
// Every weapon of the game in one table: the player's weapon list (by list position), what the
// weapon shop sells (by shop index) and how each weapon handles. The mission's weapon set, the
// first-person view models, the HUD pictures and the shop screen all read it from here, so a
// weapon's name, price and handling are written down once, in the game's weapon data
// (content/data/weapons.json, read by WeaponTuning and installed before any scene is built).
#include <optional>
#include <span>
#include <string_view>
#include <vector>

enum class WeaponKind { Melee, Pistol, Smg, Rifle, Shotgun, Sniper, MachineGun, Grenade };

// The look of a weapon's furniture (stock, grip, handguard).
enum class WeaponFinish { Black, Tan, Olive, Wood, Steel };

struct WeaponStats {
    int position = 0;            // place in the player's weapon list, 0..
    int shopIndex = -1;          // index in the weapon shop; -1: not sold
    std::string_view id;         // stable key ("m4", "mp5", ...): model, icon and data lookups
    std::string_view name;       // display name ("Picked Up An " + name + "!", shop label)
    WeaponKind kind = WeaponKind::Rifle;
    WeaponFinish finish = WeaponFinish::Black;
    int price = 0;               // shop price in currency units
    float damage = 0.0f;         // hit points per bullet (per pellet for shotguns) before part factors
    int pellets = 1;             // bullets per shot
    float fireInterval = 0.1f;   // seconds of game time between shots
    bool automatic = false;      // keeps firing while the trigger is held
    int magazine = 0;            // rounds per magazine (grenades: 1)
    int reserve = 0;             // spare rounds carried at the start
    int maxReserve = 0;          // spare rounds it can carry
    float reloadTime = 0.0f;     // seconds of game time
    float range = 0.0f;          // world units a bullet reaches
    float baseSpread = 0.0f;     // degrees of cone half-angle when settled
    float spreadPerShot = 0.0f;  // degrees added by each shot
    float maxSpread = 0.0f;      // degrees
    float spreadRecovery = 0.0f; // degrees per second of game time back toward the settled value
    float recoil = 0.0f;         // degrees of camera kick per shot
    float zoomFov = 0.0f;        // field of view while zoomed, degrees
    bool scope = false;          // zoom shows a scope overlay instead of iron sights
    bool silenced = false;       // fires silent shots (not heard by characters)
    float noiseRadius = 0.0f;    // world units within which a shot is heard
};

class WeaponCatalogue {
public:
    // List positions of the weapons the mission and the weapon selection panel name.
    static constexpr int kKnife = 0;
    static constexpr int kSidearm = 1;
    static constexpr int kGrenade = 2;
    static constexpr int kM4 = 3;
    static constexpr int kMP5 = 4;
    static constexpr int kAK47 = 5;
    static constexpr int kMainWeapon = 6;
    // The shop sells this many guns, "Gun1" .. "Gun12".
    static constexpr int kShopCount = 12;

    // Every weapon, in list-position order (entry i has position i); empty until installed.
    static std::span<const WeaponStats> All();
    // Makes `weapons` the catalogue; their ids and names are copied.
    static void Install(std::span<const WeaponStats> weapons);
    static const WeaponStats* AtPosition(int position);
    static const WeaponStats* AtShopIndex(int shopIndex);
    static const WeaponStats* ById(std::string_view id);

    // The weapon list position a saved "Gun" value selects at mission start: shop index + 2, so
    // 2..13 for the twelve guns the shop sells; none for other values.
    static std::optional<int> PositionForGunValue(int gunValue);
    static std::string_view KindName(WeaponKind kind);
};
