#include "content/maps/ShipMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/maps/MapPalette.h"
#include "content/maps/MapPieces.h"
#include "content/maps/shapes/BevelBox.h"
#include "content/maps/shapes/Cylinder.h"
#include "content/maps/shapes/Heightfield.h"
#include "content/maps/shapes/Prism.h"

namespace maps {

using platform::Color;
using platform::Object;
using platform::SurfaceKind;

namespace {

constexpr float kHalfBeam = 17.5f, kSternZ = -62.0f, kBowZ = 92.0f;
constexpr float kCorridorFloor = -3.3f, kDeck = 0.3f; // deck plate thickness

struct Looks {
    std::shared_ptr<platform::Material> deck = Look(SurfaceKind::RustedMetal, Color(0.62f, 0.42f, 0.36f), 4);
    std::shared_ptr<platform::Material> hull = Look(SurfaceKind::RustedMetal, Color(0.55f, 0.28f, 0.24f), 5);
    std::shared_ptr<platform::Material> hullTop = Look(SurfaceKind::PaintedMetal, Color(0.18f, 0.20f, 0.24f), 4);
    std::shared_ptr<platform::Material> house = Look(SurfaceKind::PaintedMetal, Color(0.86f, 0.86f, 0.84f), 3);
    std::shared_ptr<platform::Material> rail = Look(SurfaceKind::PaintedMetal, Color(0.85f, 0.75f, 0.25f), 1);
    std::shared_ptr<platform::Material> crane = Look(SurfaceKind::PaintedMetal, Color(0.86f, 0.62f, 0.14f), 2);
    std::shared_ptr<platform::Material> corridor = Look(SurfaceKind::PaintedMetal, Color(0.62f, 0.66f, 0.62f), 2);
    std::shared_ptr<platform::Material> water = Look(SurfaceKind::Water, Color(0.16f, 0.26f, 0.40f), 9);
    std::shared_ptr<platform::Material> bridgeGlass = Paint(Color(0.2f, 0.25f, 0.2f), Color(0.35f, 0.42f, 0.30f));
    std::shared_ptr<platform::Material> lamp = Paint(Color(1.0f, 0.95f, 0.8f), Color(0.9f, 0.85f, 0.6f));
    std::shared_ptr<platform::Material> strip = Paint(Color(0.9f, 0.95f, 0.9f), Color(0.6f, 0.7f, 0.6f));
    std::shared_ptr<platform::Material> containers[6] = {
        Look(SurfaceKind::RustedMetal, Color(0.85f, 0.35f, 0.25f), 2.6f), Look(SurfaceKind::PaintedMetal, Color(0.20f, 0.35f, 0.60f), 2.6f),
        Look(SurfaceKind::PaintedMetal, Color(0.25f, 0.50f, 0.30f), 2.6f), Look(SurfaceKind::RustedMetal, Color(0.95f, 0.80f, 0.55f), 2.6f),
        Look(SurfaceKind::PaintedMetal, Color(0.80f, 0.78f, 0.74f), 2.6f), Look(SurfaceKind::PaintedMetal, Color(0.55f, 0.22f, 0.45f), 2.6f)};
};

// A stack of 40-foot containers (12.2 x 2.6 x 2.44), `tiers` high, rows across X.
void Stack(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, int rows, int tiers, int seed) {
    for (int r = 0; r < rows; ++r) {
        int height = std::max(1, tiers - ((seed + r * 3) % 3 == 0 ? 1 : 0));
        for (int t = 0; t < height; ++t) {
            glm::vec3 p = at + glm::vec3(r * 2.5f, t * 2.6f, 0);
            b.Block(g, p, {2.44f, 2.59f, 12.2f}, 0, l.containers[(seed * 5 + r * 7 + t * 3) % 6], Solid::None, 0.06f);
        }
        b.Collider(g, at + glm::vec3(r * 2.5f, height * 1.3f, 0), {2.44f, height * 2.6f, 12.2f}, 0, Solid::Obstacle);
    }
}

void DeckCrane(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float yaw) {
    b.Piece(g, shapes::Cylinder(1.4f, 6.0f, 10), At(at), l.crane, Solid::Obstacle);
    b.Block(g, at + glm::vec3(0, 6.0f, 0), {3.2f, 2.6f, 3.2f}, yaw, l.crane, Solid::Obstacle, 0.1f);
    b.Block(g, at + glm::vec3(0, 6.8f, 0) + glm::vec3(glm::mat3(At({0, 0, 0}, yaw)) * glm::vec3(0, 0, -1.62f)), {2.4f, 1.2f, 0.08f}, yaw,
            l.bridgeGlass, Solid::None, 0);
    glm::mat4 jib = At(at + glm::vec3(0, 8.0f, 0), yaw) * glm::rotate(glm::mat4(1), glm::radians(-28.0f), glm::vec3(1, 0, 0)) *
                    glm::translate(glm::mat4(1), {0, 0, 9.0f});
    b.Decor(g, shapes::BevelBox({0.9f, 0.9f, 18.0f}, 0.08f), jib, l.crane);
    b.Decor(g, shapes::BevelBox({0.05f, 12.0f, 0.05f}), jib * glm::translate(glm::mat4(1), {0, -5.5f, 8.8f}) *
                                                         glm::rotate(glm::mat4(1), glm::radians(28.0f), glm::vec3(1, 0, 0)), l.hullTop);
}

// The warm pool a deck lamp throws on the plates: a soft disc drawn over the deck.
std::shared_ptr<platform::Material> LightPool() {
    static const std::shared_ptr<platform::Material> m = [] {
        const int n = 64;
        platform::Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float d = glm::length(glm::vec2(x + 0.5f - n * 0.5f, y + 0.5f - n * 0.5f)) / (n * 0.5f);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                img.SetPixel(x, y, Color(1, 1, 1, a * a));
            }
        auto mat = std::make_shared<platform::Material>();
        mat->texture = std::make_shared<platform::Texture>(std::move(img), platform::TextureFilter::Linear, platform::TextureWrap::Clamp);
        mat->color = Color(1.0f, 0.82f, 0.55f, 0.6f);
        mat->lit = false;
        mat->transparent = true;
        return mat;
    }();
    return m;
}

void Lamp(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float floor = 0.0f) {
    b.Block(g, at, {0.15f, 4.5f, 0.15f}, 0, l.hullTop, Solid::Obstacle, 0);
    b.Block(g, at + glm::vec3(0, 4.4f, 0), {0.6f, 0.3f, 0.4f}, 0, l.lamp, Solid::None, 0.04f);
    // UVs 0..1 across the disc: the shape's UVs are metres, so the quad is built at unit size and scaled.
    shapes::ShapeMesh pool = shapes::Heightfield({0, 0}, {1, 1}, {1, 1}, [](float, float) { return 0.0f; });
    b.Decor(g, pool, glm::scale(glm::translate(glm::mat4(1), {at.x - 5, floor + 0.03f, at.z - 5}), glm::vec3(10, 1, 10)), LightPool());
}

} // namespace

void BuildShip(MapBuilder& b) {
    Looks l;
    Object& g = b.root().CreateChild("Ship");
    // Deck plates round the two stairwell openings in the port side.
    const float hole0 = -44.0f, hole1 = 30.2f, holeLen = 6.4f; // aft of the stacks, and forward
    auto plate = [&](float x0, float x1, float z0, float z1) {
        b.Block(g, {(x0 + x1) * 0.5f, -kDeck, (z0 + z1) * 0.5f}, {x1 - x0, kDeck, z1 - z0}, 0, l.deck, Solid::Walkable, 0);
    };
    plate(-11.2f, kHalfBeam, kSternZ, kBowZ);
    plate(-kHalfBeam, -11.2f, kSternZ, hole0);
    plate(-kHalfBeam, -11.2f, hole0 + holeLen, hole1);
    plate(-kHalfBeam, -11.2f, hole1 + holeLen, kBowZ);
    plate(-kHalfBeam, -14.4f, hole0, hole0 + holeLen);
    plate(-kHalfBeam, -14.4f, hole1, hole1 + holeLen);
    // The hull: sides, a pointed bow, the transom, a dark band at the deck edge; bulwarks round the deck.
    for (float side : {-1.0f, 1.0f}) {
        b.Block(g, {side * (kHalfBeam + 0.2f), -9.0f, (kSternZ + kBowZ) * 0.5f - 6}, {0.4f, 10.0f, kBowZ - kSternZ - 12}, 0, l.hull, Solid::Obstacle, 0);
        b.Block(g, {side * (kHalfBeam + 0.21f), 0.0f, (kSternZ + kBowZ) * 0.5f - 6}, {0.42f, 1.1f, kBowZ - kSternZ - 12}, 0, l.hullTop, Solid::Obstacle, 0);
        glm::mat4 bow = At({side * kHalfBeam * 0.5f, -9.0f, kBowZ - 12}, side < 0 ? -28.0f : 28.0f);
        b.Piece(g, shapes::BevelBox({0.4f, 10.1f, 17.5f}), bow * glm::translate(glm::mat4(1), {0, 5.05f, 8.0f}), l.hull, Solid::Obstacle);
    }
    b.Piece(g, shapes::Prism(2 * kHalfBeam, 12.0f, 0.6f), At({0, -0.3f, kBowZ - 0.3f}) * glm::rotate(glm::mat4(1), glm::radians(180.0f), glm::vec3(0, 0, 1)), l.hull, Solid::None);
    b.Block(g, {0, -9.0f, kSternZ - 0.2f}, {2 * kHalfBeam + 0.8f, 10.0f, 0.4f}, 0, l.hull, Solid::Obstacle, 0);
    b.Block(g, {0, 0, kSternZ - 0.2f}, {2 * kHalfBeam + 0.8f, 1.1f, 0.4f}, 0, l.hullTop, Solid::Obstacle, 0);
    // The bow deck: a raised forecastle with a mast.
    b.Block(g, {0, 0, kBowZ - 6}, {2 * kHalfBeam, 2.2f, 12}, 0, l.hullTop, Solid::Obstacle, 0.05f);
    Stairway(b, g, {-6, 0, kBowZ - 16.1f}, 0, 1.6f, 2.2f, 4.0f, l.rail);
    b.Block(g, {0, 2.2f, kBowZ - 6}, {2 * kHalfBeam, 0.05f, 12}, 0, l.deck, Solid::Walkable, 0);
    b.Block(g, {0, 2.2f, kBowZ - 4}, {0.4f, 14.0f, 0.4f}, 0, l.house, Solid::Obstacle, 0);
    b.Block(g, {0, 15.6f, kBowZ - 4}, {0.5f, 0.5f, 0.5f}, 0, Paint(Color(1, 0.2f, 0.1f), Color(1, 0.15f, 0.05f)), Solid::None, 0.1f);

    // Container stacks: aft of the open midship deck and on the foredeck, in bays across the ship
    // with narrow gaps to slip through; two rows along each side of the midship deck.
    for (int bay = 0; bay < 2; ++bay) {
        float z = -16 - bay * 13.0f;
        Stack(b, g, l, {-14.7f, 0, z}, 5, 3, bay);
        Stack(b, g, l, {2.8f, 0, z}, 5, 2 + bay, bay + 7);
    }
    for (int bay = 0; bay < 2; ++bay) {
        float z = 54 + bay * 13.0f;
        Stack(b, g, l, {-14.7f, 0, z}, 5, 3 - (bay == 1), bay + 3);
        Stack(b, g, l, {2.8f, 0, z}, 5, 3, bay + 11);
    }
    Stack(b, g, l, {11.6f, 0, 8}, 2, 2, 21);
    Stack(b, g, l, {11.6f, 0, 38}, 2, 3, 22);
    // Hatch covers on the open deck midships, flush with it (walked over, so nothing collides).
    for (float z : {18.0f, 26.0f}) b.Block(g, {-1.5f, 0, z}, {22.0f, 0.04f, 6.0f}, 0, l.hullTop, Solid::None, 0.01f);
    DeckCrane(b, g, l, {13.2f, 0, -3.0f}, -70);
    DeckCrane(b, g, l, {-12.8f, 0, 46.0f}, 110);
    for (float z = -6; z < 50; z += 14) {
        Lamp(b, g, l, {-10.6f, 0, z});
        Lamp(b, g, l, {9.9f, 0, z + 7});
    }
    // Bollards and winches along the edges.
    for (float z = -50; z < 80; z += 20)
        for (float side : {-1.0f, 1.0f}) b.Piece(g, shapes::Cylinder(0.3f, 0.7f, 8), At({side * (kHalfBeam - 0.8f), 0, z}), l.hullTop, Solid::Obstacle);
    for (float side : {-1.0f, 1.0f}) b.Block(g, {side * 8.5f, 0, -44}, {2.0f, 1.3f, 2.6f}, 0, l.crane, Solid::Obstacle, 0.1f);

    // The superstructure at the stern: four decks, each set back, stairs up the starboard side in
    // two columns that climb aft and forward in turn, the bridge with its lit windows on top.
    const float deckH = 3.0f, z0 = -61.0f, z1 = -46.0f, flightLo = -53.4f, flightHi = -48.4f;
    for (int d = 0; d < 4; ++d) {
        const float y = d * deckH, w = 22.0f - d * 1.5f, depth = 12.0f - d * 0.8f, z = -54.0f;
        b.Block(g, {0, y, z}, {w, deckH, depth}, 0, l.house, Solid::Obstacle, 0.05f);
        // Rows of portholes, the bridge's band of windows.
        if (d < 3)
            for (float x = -w * 0.5f + 1.5f; x < w * 0.5f - 1; x += 2.2f)
                b.Block(g, {x, y + 1.3f, z + depth * 0.5f + 0.02f}, {0.7f, 0.7f, 0.06f}, 0, (int(x) + d) % 3 ? l.bridgeGlass : l.hullTop, Solid::None, 0);
        else
            b.Block(g, {0, y + 1.2f, z + depth * 0.5f + 0.03f}, {w - 1, 1.3f, 0.08f}, 0, l.bridgeGlass, Solid::None, 0);
        // This deck's flight, and the deck above with an opening over it.
        const float cx = d % 2 == 0 ? 14.9f : 12.6f, foot = d == 0 ? 0.0f : y + 0.12f, top = y + deckH + 0.12f;
        Stairway(b, g, {cx, foot, d % 2 == 0 ? flightLo : flightHi}, d % 2 == 0 ? 0.0f : 180.0f, 2.2f, top - foot, flightHi - flightLo, l.rail);
        if (d == 3) break;
        const float xl = -(w * 0.5f + 0.3f), xr = 16.0f, hx0 = cx - 1.1f, hx1 = cx + 1.1f, sy = y + deckH;
        auto slab = [&](float a0, float a1, float c0, float c1) {
            if (a1 - a0 > 0.01f && c1 - c0 > 0.01f)
                b.Block(g, {(a0 + a1) * 0.5f, sy, (c0 + c1) * 0.5f}, {a1 - a0, 0.12f, c1 - c0}, 0, l.deck, Solid::Walkable, 0);
        };
        slab(xl, hx0, z0, z1);
        slab(hx1, xr, z0, z1);
        slab(hx0, hx1, z0, flightLo);
        slab(hx0, hx1, flightHi, z1);
    }
    // The bridge roof, reached by the last flight at its starboard corner.
    b.Block(g, {1.25f, 4 * deckH, -54}, {20.5f, 0.12f, 10.0f}, 0, l.deck, Solid::Walkable, 0);
    b.Block(g, {12.6f, 4 * deckH, -56.2f}, {2.2f, 0.12f, 5.6f}, 0, l.deck, Solid::Walkable, 0);
    b.Block(g, {0, 4 * deckH, -54}, {2.0f, 6.0f, 2.0f}, 0, l.hullTop, Solid::Obstacle, 0.05f); // funnel mast
    b.Block(g, {0, 4 * deckH + 6, -54}, {0.6f, 0.6f, 0.6f}, 0, l.lamp, Solid::None, 0.1f);
    b.Block(g, {0, 3 * deckH + 1.2f, -54 - 4.85f}, {16, 1.3f, 0.08f}, 0, l.bridgeGlass, Solid::None, 0);

    // The corridor below the port deck: floor, inboard wall, lights along its ceiling, and
    // stairs down through each opening.
    b.Block(g, {-13.3f, kCorridorFloor - 0.2f, 2}, {4.6f, 0.2f, 96}, 0, l.corridor, Solid::Walkable, 0);
    b.Block(g, {-10.9f, kCorridorFloor, 2}, {0.2f, -kCorridorFloor - kDeck, 96}, 0, l.corridor, Solid::Obstacle, 0);
    b.Block(g, {-15.8f, kCorridorFloor, 2}, {0.2f, -kCorridorFloor - kDeck, 96}, 0, l.corridor, Solid::Obstacle, 0);
    for (float z : {-46.0f, 50.0f}) b.Block(g, {-13.3f, kCorridorFloor, z}, {4.6f, -kCorridorFloor - kDeck, 0.2f}, 0, l.corridor, Solid::Obstacle, 0);
    for (float z = -40; z < 50; z += 6) b.Block(g, {-13.3f, -kDeck - 0.06f, z}, {0.3f, 0.05f, 1.6f}, 0, l.strip, Solid::None, 0);
    for (float z : {hole0, hole1}) Stairway(b, g, {-12.8f, kCorridorFloor, z}, 0, 2.4f, -kCorridorFloor, holeLen, l.rail);
    // Low coamings round the openings, drawn only: a rail there would corner the way round them.
    for (float z : {hole0, hole1})
        for (float x : {-14.6f, -11.2f}) b.Block(g, {x, 0, z + holeLen * 0.5f}, {0.08f, 0.12f, holeLen}, 0, l.rail, Solid::None, 0);

    // The sea, under a night sky.
    b.Surface(g, shapes::Heightfield({-900, -900}, {900, 900}, {30, 30}, [](float x, float z) {
                return -7.0f + 0.4f * std::sin(x * 0.05f) * std::sin(z * 0.04f);
            }), glm::mat4(1), l.water);
    // Nothing walks off the ship.
    for (float side : {-1.0f, 1.0f}) b.Collider(g, {side * (kHalfBeam + 0.6f), 3, 15}, {0.4f, 6, kBowZ - kSternZ}, 0, Solid::Obstacle);
}

const std::vector<MapSpot>& ShipSpots() {
    static const std::vector<MapSpot> spots = {
        {"midship_start", SpotKind::PlayerStart, {{0, 0, -2}}, 0},
        {"aft_start", SpotKind::PlayerStart, {{0, 0, -44}}, 0},
        {"forecastle_start", SpotKind::PlayerStart, {{0, 2.25f, 84}}, 180},
        {"crane_post", SpotKind::Post, {{10, 0, -3}}, -90},
        {"foredeck_post", SpotKind::Post, {{0, 0, 47}}, 180},
        {"bridge_wing_post", SpotKind::Post, {{8, 9.12f, -47}}, 0},
        {"stern_deck_post", SpotKind::Post, {{-8, 3.12f, -46.8f}}, 0},
        {"corridor_post", SpotKind::Post, {{-13.3f, kCorridorFloor, 10}}, 0},
        {"bridge", SpotKind::ObjectiveSite, {{0, 12.12f, -52}}, 0},
        {"engine_hatch", SpotKind::ObjectiveSite, {{-12.8f, 0, -36.0f}}, 180},
        {"fore_hatch", SpotKind::ObjectiveSite, {{-12.8f, 0, 38}}, 180},
        {"corridor_aft", SpotKind::ObjectiveSite, {{-13.3f, kCorridorFloor, -26}}, 0},
        // Midships on the port side, between the lamps: a crate stack lashed on deck to climb.
        {"port_deck_ledge", SpotKind::ObjectiveSite, {{-11, 0, 1}}, -90},
        {"container_cover_port", SpotKind::Cover, {{-3.0f, 0, 47}}, 0},
        {"container_cover_starboard", SpotKind::Cover, {{9.4f, 0, 14}}, 0},
        {"winch_cover", SpotKind::Cover, {{8.5f, 0, -41.8f}}, 0},
        {"midship_patrol", SpotKind::Route, {{-6, 0, -6}, {-6, 0, 46}, {6, 0, 46}, {6, 0, -6}}, 0},
        {"corridor_patrol", SpotKind::Route, {{-13.3f, kCorridorFloor, -26}, {-13.3f, kCorridorFloor, 46}}, 0},
        {"deck_loop", SpotKind::Route, {{0, 0, -40}, {9, 0, -40}, {9, 0, 46.5f}, {0, 0, 46.5f}}, 0},
    };
    return spots;
}

} // namespace maps
