/*
 * Assembles each weapon from boxes, tubes, posts and balls, in metres, and derives everything else
 * from that assembly. Parts looks the id up in the catalogue, sets up the colours and hands the
 * empty model to the builder for the weapon's kind, which adds shared pieces such as grips and
 * sights and varies the shape by id. Build, Muzzle and Icon all start from Parts, so a change to a
 * builder reaches the scene, the shot origin and the HUD picture together. Muzzle and Icon keep
 * their results per id for the life of the program.
 */
#include "kit/weapons/WeaponModel.h"

#include "kit/weapons/WeaponCatalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

using platform::Color;
using glm::vec3;

namespace {

// Palette slots.
constexpr int kMetal = 0;      // receiver, barrel
constexpr int kFurniture = 1;  // stock, grip, handguard (the weapon's finish)
constexpr int kSteel = 2;      // bright parts: bolt, blade, sights
constexpr int kLens = 3;       // scope glass

// A new finish needs a case here, otherwise it gets the near-black colour after the switch.
Color FinishColour(WeaponFinish f) {
    switch (f) {
    case WeaponFinish::Black: return {0.09f, 0.09f, 0.10f};
    case WeaponFinish::Tan: return {0.62f, 0.52f, 0.36f};
    case WeaponFinish::Olive: return {0.30f, 0.34f, 0.20f};
    case WeaponFinish::Wood: return {0.45f, 0.26f, 0.12f};
    case WeaponFinish::Steel: return {0.42f, 0.44f, 0.47f};
    }
    return {0.1f, 0.1f, 0.1f};
}

LowPolyModel NewModel(const WeaponStats& s) {
    // The order is that of the slot constants: metal, furniture, steel, lens. Only the furniture
    // colour depends on the weapon. Icon's shades follow the same order.
    return LowPolyModel({Color(0.2f, 0.21f, 0.23f), FinishColour(s.finish), Color(0.62f, 0.64f, 0.66f),
                         Color(0.10f, 0.25f, 0.35f)});
}

// Shared pieces, sized by the caller.
void Grip(LowPolyModel& m, vec3 at, float height = 0.1f, int slot = kFurniture) {
    m.Box(slot, at, {0.03f, height, 0.045f}, {-18.0f, 0.0f, 0.0f});
}
void TriggerGuard(LowPolyModel& m, float z) {
    m.Box(kMetal, {0.0f, -0.015f, z + 0.045f}, {0.012f, 0.006f, 0.07f});
    m.Box(kSteel, {0.0f, 0.0f, z + 0.04f}, {0.006f, 0.025f, 0.006f}, {-20.0f, 0.0f, 0.0f});
}
void StraightMag(LowPolyModel& m, vec3 at, float length, int slot = kMetal, float tilt = 8.0f) {
    m.Box(slot, at, {0.024f, length, 0.05f}, {tilt, 0.0f, 0.0f});
}
// Hangs short boxes in a chain, each 9 degrees steeper than the one before: three pieces stand at
// 6, 15 and 24 degrees. The next piece starts 0.05 along the current angle, so after the first one
// `at` moves about 0.0497 down and 0.0052 forward. Pieces are 0.055 long, and the 0.005 overlap
// hides the joints.
void CurvedMag(LowPolyModel& m, vec3 top, int pieces, int slot) {
    vec3 at = top;
    for (int i = 0; i < pieces; ++i) {
        const float angle = 6.0f + 9.0f * static_cast<float>(i);
        m.Box(slot, at, {0.026f, 0.055f, 0.052f}, {angle, 0.0f, 0.0f});
        const float r = glm::radians(angle);
        at += vec3(0.0f, -0.05f * std::cos(r), 0.05f * std::sin(r));
    }
}
// `y` is the height of the scope's axis and `z` its middle; the bells, lenses and mounts follow
// from `length`.
void Scope(LowPolyModel& m, float y, float z, float length) {
    m.Tube(kMetal, {0.0f, y, z}, 0.018f, length);
    m.Tube(kMetal, {0.0f, y, z + length * 0.5f}, 0.026f, 0.07f);
    m.Tube(kMetal, {0.0f, y, z - length * 0.5f}, 0.022f, 0.05f);
    // The front bell is 0.07 long, so its face lies 0.035 past the tube's end. Centring the glass
    // at 0.036 leaves it just proud of that face; further back it would be buried in the bell. The
    // rear lens does the same with 0.025 and 0.026.
    m.Tube(kLens, {0.0f, y, z + length * 0.5f + 0.036f}, 0.022f, 0.004f);
    m.Tube(kLens, {0.0f, y, z - length * 0.5f - 0.026f}, 0.018f, 0.004f);
    m.Box(kMetal, {0.0f, y - 0.03f, z - length * 0.25f}, {0.02f, 0.03f, 0.02f});
    m.Box(kMetal, {0.0f, y - 0.03f, z + length * 0.25f}, {0.02f, 0.03f, 0.02f});
    m.Post(kMetal, {0.0f, y + 0.025f, z}, 0.008f, 0.02f, 8);
}
// The legs mirror each other: X offset and roll change sign together. Centring them at half their
// length below zero keeps their upper ends near the barrel whatever the length.
void Bipod(LowPolyModel& m, float z, float legs) {
    m.Box(kMetal, {0.025f, -legs * 0.5f, z}, {0.008f, legs, 0.008f}, {-25.0f, 0.0f, 12.0f});
    m.Box(kMetal, {-0.025f, -legs * 0.5f, z}, {0.008f, legs, 0.008f}, {-25.0f, 0.0f, -12.0f});
}
// `y` is the surface the sights stand on. Each centre is raised by half its own height, 0.01 and
// 0.015, so both bases rest at `y`.
void IronSights(LowPolyModel& m, float y, float rearZ, float frontZ) {
    m.Box(kSteel, {0.0f, y + 0.01f, rearZ}, {0.025f, 0.02f, 0.012f});
    m.Box(kSteel, {0.0f, y + 0.015f, frontZ}, {0.006f, 0.03f, 0.008f});
}

// Every melee weapon gets this one shape, and only the handle colour follows the finish. The tip
// is the foremost part, so it decides what Muzzle returns.
void Knife(LowPolyModel& m) {
    m.Box(kFurniture, {0.0f, 0.0f, -0.02f}, {0.028f, 0.03f, 0.11f});
    m.Box(kMetal, {0.0f, 0.0f, 0.04f}, {0.05f, 0.012f, 0.014f});
    m.Box(kSteel, {0.0f, 0.004f, 0.12f}, {0.006f, 0.032f, 0.15f});
    m.Box(kSteel, {0.0f, 0.012f, 0.2f}, {0.006f, 0.016f, 0.04f}, {-25.0f, 0.0f, 0.0f});
}

void Grenade(LowPolyModel& m) {
    m.Ball(kFurniture, {0.0f, 0.0f, 0.0f}, 0.035f, 12);
    m.Post(kMetal, {0.0f, 0.04f, 0.0f}, 0.014f, 0.02f, 8);
    m.Box(kSteel, {0.0f, 0.03f, -0.02f}, {0.012f, 0.06f, 0.006f}, {-20.0f, 0.0f, 0.0f});
    // The 90 degree turn about Y lays the ring's axis across the weapon instead of along it.
    m.Tube(kSteel, {0.018f, 0.05f, 0.0f}, 0.008f, 0.004f, {0.0f, 90.0f, 0.0f}, 8);
}

void Pistol(LowPolyModel& m, const WeaponStats& s) {
    // Shapes are chosen by catalogue id, here and in the other builders. Renaming an id in the
    // table without changing it here silently gives the weapon the plain variant.
    const bool heavy = s.id == "pistol";
    const float slideLength = heavy ? 0.21f : 0.18f;
    m.Box(kMetal, {0.0f, 0.055f, 0.05f}, {0.03f, 0.032f, slideLength});
    // The finish colour lives in the furniture slot. A steel pistol therefore puts its frame in
    // that slot and its grip in metal; with other finishes it is the other way round.
    m.Box(s.finish == WeaponFinish::Steel ? kFurniture : kMetal, {0.0f, 0.03f, 0.04f}, {0.027f, 0.022f, 0.15f});
    m.Tube(kMetal, {0.0f, 0.055f, 0.05f + slideLength * 0.5f + 0.005f}, 0.007f, 0.012f);
    Grip(m, {0.0f, -0.02f, -0.005f}, 0.11f, s.finish == WeaponFinish::Steel ? kMetal : kFurniture);
    TriggerGuard(m, -0.005f);
    IronSights(m, 0.07f, 0.05f - slideLength * 0.45f, 0.05f + slideLength * 0.45f);
    // At 0.031 wide against the slide's 0.03, the port shows on both sides instead of vanishing
    // inside the slide.
    m.Box(kSteel, {0.0f, 0.058f, 0.06f}, {0.031f, 0.012f, 0.03f});  // ejection port
    // Starts 0.005 past the slide and adds 0.155 to the front of the model, which moves the muzzle
    // point forward too.
    if (s.silenced) m.Tube(kMetal, {0.0f, 0.055f, 0.05f + slideLength * 0.5f + 0.08f}, 0.017f, 0.15f, {}, 12);
}

void Smg(LowPolyModel& m, const WeaponStats& s) {
    const bool compact = s.id == "compactsmg";
    const float length = compact ? 0.22f : 0.3f;
    m.Box(kMetal, {0.0f, 0.05f, 0.06f}, {0.045f, 0.06f, length});
    m.Tube(kMetal, {0.0f, 0.055f, 0.06f + length * 0.5f + 0.04f}, 0.009f, 0.08f);
    Grip(m, {0.0f, -0.015f, 0.0f}, 0.1f);
    TriggerGuard(m, 0.0f);
    // These pieces use fixed positions that fit the 0.3 long receiver, the length an mp5 gets
    // above.
    if (s.id == "mp5") {
        CurvedMag(m, {0.0f, 0.0f, 0.13f}, 3, kMetal);
        m.Tube(kFurniture, {0.0f, 0.045f, 0.28f}, 0.022f, 0.12f, {}, 10);  // round handguard
        m.Box(kMetal, {0.0f, 0.06f, -0.16f}, {0.02f, 0.02f, 0.18f});        // retractable stock rails
        m.Box(kFurniture, {0.0f, 0.04f, -0.26f}, {0.04f, 0.07f, 0.02f});
        m.Tube(kSteel, {0.0f, 0.09f, 0.05f}, 0.012f, 0.04f);                // drum rear sight
        m.Post(kSteel, {0.0f, 0.095f, 0.3f}, 0.008f, 0.03f, 6);
    } else {
        StraightMag(m, {0.0f, -0.04f, 0.01f}, compact ? 0.14f : 0.16f, kMetal, 2.0f);
        m.Box(kFurniture, {0.0f, 0.02f, 0.16f}, {0.04f, 0.045f, 0.1f});
        // The longer receiver ends 0.04 further back, so the stock moves by the same amount.
        // Compact: the receiver ends at 0.06 - 0.11 = -0.05, where this 0.12 long bar centred on
        // -0.11 begins.
        m.Box(kMetal, {0.0f, 0.05f, -0.11f - (compact ? 0.0f : 0.04f)}, {0.015f, 0.05f, 0.12f});
        m.Box(kFurniture, {0.0f, 0.03f, -0.2f - (compact ? 0.0f : 0.04f)}, {0.035f, 0.08f, 0.03f});
        IronSights(m, 0.08f, 0.0f, 0.18f);
    }
    // Begins 0.06 past the receiver while the barrel reaches 0.08, so the two overlap and no gap
    // shows.
    if (s.silenced) m.Tube(kMetal, {0.0f, 0.055f, 0.06f + length * 0.5f + 0.16f}, 0.02f, 0.2f, {}, 12);
}

// The id adds details to a common body. A rifle whose id matches none of the tests still comes out
// whole, with straight magazine, stock and top rail.
void Rifle(LowPolyModel& m, const WeaponStats& s) {
    const bool ak = s.id == "ak47";
    const bool m4 = s.id == "m4";
    const bool dmr = s.id == "dmr";
    const float receiver = dmr ? 0.34f : 0.3f;
    m.Box(kMetal, {0.0f, 0.055f, 0.05f}, {0.05f, 0.075f, receiver});
    // The receiver's front face, from which the forward parts are measured: 0.05 + 0.15 = 0.20, or
    // 0.22 for the dmr. Changing the receiver length moves them all along.
    const float barrelStart = 0.05f + receiver * 0.5f;
    const float barrel = dmr ? 0.5f : 0.38f;
    m.Tube(kMetal, {0.0f, 0.06f, barrelStart + barrel * 0.5f}, 0.01f, barrel);
    m.Box(kFurniture, {0.0f, 0.055f, barrelStart + 0.12f}, {0.05f, 0.06f, 0.24f});  // handguard
    m.Tube(kMetal, {0.0f, 0.06f, barrelStart + barrel + 0.02f}, 0.015f, 0.05f);       // muzzle device
    Grip(m, {0.0f, -0.01f, -0.03f}, 0.1f);
    TriggerGuard(m, -0.03f);
    if (ak) {
        CurvedMag(m, {0.0f, 0.0f, 0.09f}, 4, kMetal);
        m.Box(kFurniture, {0.0f, 0.035f, -0.22f}, {0.04f, 0.085f, 0.3f}, {-6.0f, 0.0f, 0.0f});
        m.Tube(kMetal, {0.0f, 0.095f, barrelStart + 0.1f}, 0.012f, 0.2f);  // gas tube
        m.Box(kSteel, {0.0f, 0.1f, barrelStart + barrel - 0.02f}, {0.008f, 0.045f, 0.01f});
        m.Box(kSteel, {0.0f, 0.1f, 0.0f}, {0.03f, 0.012f, 0.04f});
    } else {
        StraightMag(m, {0.0f, -0.04f, 0.09f}, 0.15f, kMetal, 10.0f);
        m.Box(kMetal, {0.0f, 0.06f, -0.17f}, {0.03f, 0.03f, 0.12f});                    // buffer tube
        m.Box(kFurniture, {0.0f, 0.04f, -0.27f}, {0.045f, 0.09f, 0.14f}, {-4.0f, 0.0f, 0.0f});
        m.Box(kMetal, {0.0f, 0.097f, 0.05f}, {0.024f, 0.01f, receiver * 0.95f});            // top rail
    }
    if (m4) {
        m.Box(kMetal, {0.0f, 0.125f, 0.03f}, {0.02f, 0.035f, 0.16f});  // carry handle
        m.Box(kSteel, {0.0f, 0.12f, barrelStart + 0.22f}, {0.008f, 0.06f, 0.01f});
    }
    if (s.id == "carbine") {
        m.Box(kMetal, {0.0f, 0.115f, 0.06f}, {0.03f, 0.03f, 0.06f});  // red-dot body
        m.Tube(kLens, {0.0f, 0.118f, 0.092f}, 0.012f, 0.004f);
    }
    // Depends on the catalogue flag, not the id. The mounts reach down to 0.095, inside the top
    // rail's 0.092 to 0.102.
    if (s.scope) Scope(m, 0.14f, 0.06f, 0.28f);
    if (dmr) Bipod(m, barrelStart + 0.2f, 0.12f);
}

void Shotgun(LowPolyModel& m, const WeaponStats& s) {
    // Any other shotgun id gets the fixed handguard and a box magazine below.
    const bool pump = s.id == "pumpshotgun";
    m.Box(kMetal, {0.0f, 0.05f, 0.05f}, {0.05f, 0.07f, 0.24f});
    m.Tube(kMetal, {0.0f, 0.07f, 0.43f}, 0.014f, 0.52f);
    m.Tube(kMetal, {0.0f, 0.04f, 0.38f}, 0.013f, 0.42f);                 // magazine tube
    if (pump)
        m.Tube(kFurniture, {0.0f, 0.042f, 0.33f}, 0.024f, 0.16f, {}, 10);  // pump
    else
        m.Box(kFurniture, {0.0f, 0.05f, 0.27f}, {0.05f, 0.06f, 0.2f});
    Grip(m, {0.0f, -0.01f, -0.04f}, 0.1f);
    TriggerGuard(m, -0.04f);
    m.Box(kFurniture, {0.0f, 0.03f, -0.25f}, {0.045f, 0.09f, 0.3f}, {-7.0f, 0.0f, 0.0f});
    // The bead sits on top of the barrel, whose upper edge is at 0.07 + 0.014, just short of its
    // end at 0.69.
    m.Ball(kSteel, {0.0f, 0.085f, 0.68f}, 0.006f, 6);
    if (!pump) StraightMag(m, {0.0f, -0.03f, 0.08f}, 0.1f, kMetal, 4.0f);
}

void Sniper(LowPolyModel& m, const WeaponStats& s) {
    const bool heavy = s.id == "heavysniper";
    m.Box(kMetal, {0.0f, 0.055f, 0.05f}, {0.05f, 0.065f, 0.32f});
    const float barrel = heavy ? 0.7f : 0.6f;
    // 0.21 is the receiver's front face, 0.05 + 0.16, so the barrel ends at 0.81, or 0.91 for the
    // heavy rifle.
    m.Tube(kMetal, {0.0f, 0.06f, 0.21f + barrel * 0.5f}, heavy ? 0.014f : 0.011f, barrel);
    m.Box(kFurniture, {0.0f, 0.035f, 0.22f}, {0.055f, 0.05f, 0.34f});  // fore-end
    Grip(m, {0.0f, -0.01f, -0.04f}, 0.1f);
    TriggerGuard(m, -0.04f);
    m.Box(kFurniture, {0.0f, 0.03f, -0.26f}, {0.05f, 0.11f, 0.32f}, {-5.0f, 0.0f, 0.0f});
    m.Box(kFurniture, {0.0f, 0.09f, -0.24f}, {0.04f, 0.025f, 0.14f});  // cheek rest
    m.Tube(kSteel, {0.035f, 0.07f, -0.06f}, 0.006f, 0.04f, {0.0f, 90.0f, 0.0f}, 6);  // bolt handle
    m.Ball(kSteel, {0.055f, 0.07f, -0.06f}, 0.01f, 6);
    StraightMag(m, {0.0f, -0.02f, 0.06f}, heavy ? 0.1f : 0.07f, kMetal, 2.0f);
    if (heavy) {
        // Reaches z = 0.975, which makes this model about 1.4 long with its stock. The tests
        // require less than 1.6.
        m.Box(kMetal, {0.0f, 0.06f, 0.21f + barrel + 0.03f}, {0.05f, 0.035f, 0.07f});  // muzzle brake
        Bipod(m, 0.38f, 0.16f);
    }
    // Added whatever the catalogue's scope flag says, unlike on rifles.
    Scope(m, 0.135f, 0.06f, heavy ? 0.36f : 0.32f);
}

// The stats go unused: machine guns share one shape and differ only in finish colour.
void MachineGun(LowPolyModel& m, const WeaponStats&) {
    m.Box(kMetal, {0.0f, 0.055f, 0.05f}, {0.06f, 0.085f, 0.36f});
    m.Tube(kMetal, {0.0f, 0.06f, 0.52f}, 0.014f, 0.6f);
    m.Box(kMetal, {0.0f, 0.06f, 0.36f}, {0.055f, 0.06f, 0.26f});     // barrel shroud
    m.Box(kFurniture, {-0.045f, -0.02f, 0.08f}, {0.07f, 0.1f, 0.12f}); // ammunition box
    Grip(m, {0.0f, -0.015f, -0.06f}, 0.1f);
    TriggerGuard(m, -0.06f);
    m.Box(kFurniture, {0.0f, 0.04f, -0.28f}, {0.05f, 0.1f, 0.26f}, {-3.0f, 0.0f, 0.0f});
    m.Box(kMetal, {0.0f, 0.11f, 0.02f}, {0.05f, 0.02f, 0.2f});        // feed cover
    m.Box(kMetal, {0.0f, 0.13f, 0.28f}, {0.01f, 0.05f, 0.03f}, {25.0f, 0.0f, 0.0f});  // carry handle
    IronSights(m, 0.12f, -0.07f, 0.76f);
    Bipod(m, 0.62f, 0.18f);
}

}  // namespace

// Builds a fresh model on every call. An unknown id takes the sidearm's entry, finish included.
LowPolyModel WeaponModel::Parts(std::string_view id) {
    const WeaponStats* stats = WeaponCatalogue::ById(id);
    if (!stats) stats = WeaponCatalogue::AtPosition(WeaponCatalogue::kSidearm);
    LowPolyModel m = NewModel(*stats);
    // There is no default case, so a new kind has to be added here or its model stays without
    // geometry.
    switch (stats->kind) {
    case WeaponKind::Melee: Knife(m); break;
    case WeaponKind::Grenade: Grenade(m); break;
    case WeaponKind::Pistol: Pistol(m, *stats); break;
    case WeaponKind::Smg: Smg(m, *stats); break;
    case WeaponKind::Rifle: Rifle(m, *stats); break;
    case WeaponKind::Shotgun: Shotgun(m, *stats); break;
    case WeaponKind::Sniper: Sniper(m, *stats); break;
    case WeaponKind::MachineGun: MachineGun(m, *stats); break;
    }
    return m;
}

platform::Object& WeaponModel::Build(platform::Object& parent, std::string_view id, bool castShadows) {
    // The child is named after the id asked for, even when that id is unknown and the sidearm's
    // shape is used.
    return Parts(id).Build(parent, std::string(id), castShadows);
}

glm::vec3 WeaponModel::Muzzle(std::string_view id) {
    // The front of the model at barrel height.
    static std::map<std::string, glm::vec3, std::less<>> cache;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    const LowPolyModel m = Parts(id);
    const WeaponStats* stats = WeaponCatalogue::ById(id);
    // The knife and grenade are centred on height zero. An unknown id counts as a gun, in line
    // with the pistol shape Parts gives it.
    const bool lowBarrel = stats && (stats->kind == WeaponKind::Melee || stats->kind == WeaponKind::Grenade);
    // One height serves all guns, whose barrels lie between 0.055 and 0.07. The front comes from
    // the bounds, so silencers and muzzle brakes are included.
    const glm::vec3 muzzle{0.0f, lowBarrel ? 0.0f : 0.06f, m.BoundsMax().z};
    cache.emplace(std::string(id), muzzle);
    return muzzle;
}

// Rasterises the model's triangles on the CPU into a flat side view. The result is kept per id, so
// this work is done once for each weapon.
platform::ui::Sprite WeaponModel::Icon(std::string_view id) {
    static std::map<std::string, platform::ui::Sprite, std::less<>> cache;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    constexpr int w = 128, h = 48, margin = 3;
    auto pixels = std::make_shared<platform::ui::SpritePixels>();
    pixels->width = w;
    pixels->height = h;
    // Zero alpha everywhere: pixels that no triangle covers stay transparent.
    pixels->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    const LowPolyModel m = Parts(id);
    // Side view: model Z to the right, Y up, one scale for both so the shape keeps its proportions.
    const glm::vec3 lo = m.BoundsMin(), hi = m.BoundsMax();
    // The tighter direction decides. A model 0.6 long and 0.2 high allows 122 / 0.6 = 203 across
    // and 42 / 0.2 = 210 upward, so 203 is used and it spans the full 122 pixels. The 1e-3 floor
    // prevents a division by zero for a flat model.
    const float scale = std::min((w - 2 * margin) / std::max(hi.z - lo.z, 1e-3f),
                                 (h - 2 * margin) / std::max(hi.y - lo.y, 1e-3f));
    const float ox = (w - (hi.z - lo.z) * scale) * 0.5f, oy = (h - (hi.y - lo.y) * scale) * 0.5f;
    // Subtracting from `h` turns the picture upright, since model Y grows upward while rows count
    // downward.
    auto toPixel = [&](glm::vec3 p) { return glm::vec2(ox + (p.z - lo.z) * scale, h - (oy + (p.y - lo.y) * scale)); };
    const std::array<std::uint8_t, 4> shades{235, 200, 250, 160};
    // There is no depth test: later slots paint over earlier ones, so steel and lens parts show
    // even where metal lies nearer the viewer.
    for (int slot = 0; slot < 4; ++slot) {
        std::shared_ptr<platform::Mesh> mesh = m.SlotMesh(slot);
        if (!mesh) continue;
        const auto& v = mesh->Vertices();
        const auto& idx = mesh->Indices();
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const glm::vec2 a = toPixel(v[idx[t]].position), b = toPixel(v[idx[t + 1]].position),
                            c = toPixel(v[idx[t + 2]].position);
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // Faces seen edge-on collapse to a line in this view. Skipping them also keeps the
            // divisions by `area` below finite.
            if (std::abs(area) < 1e-4f) continue;
            // The triangle's bounding box, clamped to the picture so the writes below stay inside
            // the buffer.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 p(x + 0.5f, y + 0.5f);
                    // Barycentric weights of the pixel centre. Dividing by the signed area makes
                    // them positive inside for either winding, so front and back faces both draw.
                    // The third weight is 1 - w0 - w1, hence the test on the sum.
                    const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                    const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                    if (w0 < 0 || w1 < 0 || w0 + w1 > 1) continue;
                    std::uint8_t* px = &pixels->rgba[static_cast<std::size_t>((y * w + x) * 4)];
                    px[0] = px[1] = px[2] = shades[static_cast<std::size_t>(slot)];
                    px[3] = 255;
                }
        }
    }
    platform::ui::Sprite sprite = platform::ui::Sprite::FromPixels(std::string(id), pixels);
    cache.emplace(std::string(id), sprite);
    return sprite;
}
