/*
 * Builds a walled desert town under one "Town" object and lists the named places used in it.
 * BuildArabicTown creates one set of materials, lays the ground and then hands the builder, parent
 * object and materials to helpers for stalls, courtyard houses and the mosque. The helpers work in
 * local coordinates and turn them into world positions themselves. Where a shape has an opening,
 * the drawn arch does not collide and plain boxes block only its solid parts. ArabicTownSpots is
 * separate data: its coordinates are written by hand to fit the layout, so the two must be changed
 * together.
 */
#include "content/maps/ArabicMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/maps/MapPalette.h"
#include "content/maps/MapPieces.h"
#include "content/maps/shapes/Arch.h"
#include "content/maps/shapes/BevelBox.h"
#include "content/maps/shapes/Cylinder.h"
#include "content/maps/shapes/Dome.h"
#include "content/maps/shapes/Heightfield.h"
#include "content/maps/shapes/Prism.h"

namespace maps {

using platform::Color;
using platform::Object;
using platform::SurfaceKind;

namespace {

// Constructing a Looks runs all the Look and Paint calls below, so BuildArabicTown makes one and
// passes it on by const reference. The arrays are indexed by a tone taken modulo their length;
// changing a length means changing the matching % as well.
struct Looks {
    std::shared_ptr<platform::Material> ground = Look(SurfaceKind::Sand, Color(0.92f, 0.86f, 0.78f), 6);
    std::shared_ptr<platform::Material> paving = Look(SurfaceKind::Concrete, Color(0.92f, 0.82f, 0.68f), 3.0f); // slabs
    std::shared_ptr<platform::Material> walls[4] = {Look(SurfaceKind::Plaster, Color(0.93f, 0.86f, 0.72f), 3),
                                                    Look(SurfaceKind::Plaster, Color(0.86f, 0.72f, 0.56f), 3),
                                                    Look(SurfaceKind::Plaster, Color(0.95f, 0.92f, 0.86f), 3),
                                                    Look(SurfaceKind::Plaster, Color(0.80f, 0.62f, 0.48f), 3)};
    std::shared_ptr<platform::Material> trim = Look(SurfaceKind::Plaster, Color(0.98f, 0.96f, 0.90f), 2);
    std::shared_ptr<platform::Material> roof = Look(SurfaceKind::Plaster, Color(0.78f, 0.70f, 0.60f), 4);
    std::shared_ptr<platform::Material> floor = Look(SurfaceKind::Brick, Color(0.95f, 0.85f, 0.75f), 2);
    std::shared_ptr<platform::Material> window = Paint(Color(0.16f, 0.12f, 0.10f));
    std::shared_ptr<platform::Material> wood = Look(SurfaceKind::Wood, Color::White(), 2);
    std::shared_ptr<platform::Material> awnings[4] = {Look(SurfaceKind::Fabric, Color(0.78f, 0.22f, 0.16f), 1.5f),
                                                      Look(SurfaceKind::Fabric, Color(0.20f, 0.45f, 0.55f), 1.5f),
                                                      Look(SurfaceKind::Fabric, Color(0.90f, 0.72f, 0.25f), 1.5f),
                                                      Look(SurfaceKind::Fabric, Color(0.35f, 0.55f, 0.30f), 1.5f)};
    std::shared_ptr<platform::Material> dome = Look(SurfaceKind::PaintedMetal, Color(0.25f, 0.55f, 0.60f), 2);
    std::shared_ptr<platform::Material> gold = Paint(Color(0.85f, 0.68f, 0.25f));
    std::shared_ptr<platform::Material> goods[3] = {Paint(Color(0.85f, 0.45f, 0.15f)), Paint(Color(0.55f, 0.70f, 0.25f)),
                                                    Paint(Color(0.75f, 0.20f, 0.25f))};
};

// A courtyard house: rooms round an open court, a door from the lane (on the side facing -Z
// before yaw), the flat roof walkable.
void CourtyardHouse(MapBuilder& b, Object& g, const Looks& l, glm::vec3 centre, glm::vec2 size, float yaw, int tone, bool palm) {
    // An even tone gives a house 3.6 high and an odd tone one of 6.8. The stairs at the end test h
    // < 4, so the lower height must stay under 4 for them to appear.
    const float h = 3.6f + (tone % 2) * 3.2f, depth = 3.4f;
    // Rotates a local offset about the vertical axis and moves it to the house centre, so the rest
    // can be laid out as if the gate always looked toward -Z. With yaw 90 an offset of {0, 0, -7}
    // becomes {-7, 0, 0}, which is how the houses on the east side open toward the street.
    auto turn = [&](glm::vec3 v) {
        const float a = glm::radians(yaw), c = std::cos(a), s = std::sin(a);
        return centre + glm::vec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
    };
    const auto& wall = l.walls[tone % 4];
    BuildingLook look{wall, l.trim, l.roof, l.floor, l.window};
    // Each wing is a building of its own. Its position goes through turn, but its size stays
    // unrotated because the plan carries the yaw.
    auto wing = [&](glm::vec3 local, glm::vec2 sz, float turnYaw, bool windows) {
        BuildingPlan s;
        s.base = turn(local);
        s.size = {sz.x, h, sz.y};
        s.yaw = yaw + turnYaw;
        s.parapet = 0.0f; // the court's stairs come up onto the back roof
        s.windows = windows;
        s.storey = 3.2f;
        Building(b, g, s, look);
    };
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // The back wing takes the full width, and the side wings lose one depth at each end so that
    // the corners are not built twice. A 14 by 14 house gets side wings 7.2 long round a court of
    // 7.2 by 7.2.
    wing({0, 0, hz - depth * 0.5f}, {size.x, depth}, 0, true);                               // back
    wing({-hx + depth * 0.5f, 0, 0}, {depth, size.y - 2 * depth}, 0, false);                  // left
    wing({hx - depth * 0.5f, 0, 0}, {depth, size.y - 2 * depth}, 0, false);                   // right
    // The front is two wings with the gate gap between them. For a width of 14 each is (14 - 2) /
    // 2 = 6 wide, leaving local x -1 to 1 open.
    const float door = 2.0f, side = (size.x - door) * 0.5f;
    wing({-hx + side * 0.5f, 0, -hz + depth * 0.5f}, {side, depth}, 0, true);                 // front, left of the gate
    wing({hx - side * 0.5f, 0, -hz + depth * 0.5f}, {side, depth}, 0, true);                  // front, right
    // The gate: an arch in a wall across the gap, wooden doors open inward.
    b.Piece(g, shapes::Arch(door + 0.4f, h, 0.5f, door, 2.7f), At(turn({0, 0, -hz + 0.25f}), yaw), wall, Solid::None);
    // Only the wall above the opening blocks. With h = 3.6 the box is 0.9 high and centred at
    // 3.15, so it spans 2.7 to 3.6 and people can walk through below it.
    b.Collider(g, turn({0, (h + 2.7f) * 0.5f, -hz + 0.25f}), {door + 0.4f, h - 2.7f, 0.5f}, yaw, Solid::Obstacle);
    // The court floor is only drawn; feet rest on the town's ground collider, 0.04 below its
    // surface.
    b.Block(g, turn({0, 0, 0}), {size.x - 2 * depth, 0.04f, size.y - 2 * depth}, yaw, l.floor, Solid::None, 0);
    if (palm) b.Place(g, PalmProp(), At(turn({0.8f, 0, 0.6f}), yaw * 2));
    // Stairs from the court up to the roof of the back wing.
    // (single-storey houses only: in a taller one the flight would be too steep for the court).
    const float footZ = -hz + depth + 1.0f, backZ = hz - depth;
    // The flight starts 1 unit inside the court and ends at the inner face of the back wing. For a
    // depth of 14 it climbs 3.6 over a run of 6.2, so changing the wing depth or the height
    // changes its slope.
    if (h < 4) Stairway(b, g, turn({-hx + depth + 1.2f, 0, footZ}), yaw, 2.2f, h, backZ - footZ, l.trim);
}

// The street side of a stall is local +Z, the opposite of a house, whose gate is on local -Z. Keep
// that in mind when copying a yaw from one to the other.
void Stall(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float yaw, int tone) {
    // A counter, four poles and a sloping awning toward the street.
    glm::mat4 m = At(at, yaw);
    auto local = [&](glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); };
    b.Block(g, local({0, 0, 0.3f}), {3.0f, 0.9f, 0.8f}, yaw, l.wood, Solid::Obstacle, 0.03f);
    for (int i = 0; i < 3; ++i)
        b.Block(g, local({-0.9f + i * 0.9f, 0.9f, 0.3f}), {0.7f, 0.25f, 0.5f}, yaw + i * 7, l.goods[(tone + i) % 3], Solid::None, 0.08f);
    for (float x : {-1.5f, 1.5f})
        for (float z : {-0.9f, 1.2f}) b.Block(g, local({x, 0, z}), {0.08f, z < 0 ? 2.3f : 2.8f, 0.08f}, yaw, l.wood, Solid::Obstacle, 0);
    glm::mat4 awning = m * glm::translate(glm::mat4(1), {0, 2.55f, 0.15f}) * glm::rotate(glm::mat4(1), glm::radians(14.0f), glm::vec3(1, 0, 0));
    b.Decor(g, shapes::BevelBox({3.4f, 0.04f, 2.6f}), awning, l.awnings[tone % 4]);
    // Half-size crates stand at local z 1.6, in front of the counter at 0.3, each turned 20
    // degrees more than the last so the row looks less regular.
    for (int i = 0; i < 4; ++i) b.Place(g, CrateProp(), At(local({-1.2f + i * 0.8f, 0, 1.6f}), i * 20.0f, glm::vec3(0.5f)));
}

void Mosque(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at) {
    // A square prayer hall under a dome on a drum, a minaret at one corner, arches along the front.
    BuildingPlan hall;
    hall.base = at;
    hall.size = {18, 7, 18};
    hall.parapet = 0.8f;
    hall.windows = false;
    hall.open = true;
    hall.storey = 5.0f;
    hall.doorWidth = 3.0f;
    // The window slot is null, which goes with hall.windows = false above; turning windows on
    // means choosing a material here too.
    Building(b, g, hall, {l.walls[2], l.trim, l.roof, l.floor, nullptr});
    // The pieces above the hall are stacked by literal heights: drum 7.0 to 8.6, dome from 8.6,
    // and the spike at 14.5, just under the dome's top at 8.6 + 6. Changing the hall height of 7
    // means moving all three.
    b.Piece(g, shapes::Cylinder(6.0f, 1.6f, 20), At(at + glm::vec3(0, 7.0f, 0)), l.walls[2], Solid::Obstacle);
    b.Piece(g, shapes::Dome(6.0f, 20, 8), At(at + glm::vec3(0, 8.6f, 0)), l.dome, Solid::Obstacle);
    b.Piece(g, shapes::Cylinder(0.25f, 1.6f, 8, 0.05f), At(at + glm::vec3(0, 14.5f, 0)), l.gold, Solid::None);
    // Front arcade.
    for (int i = 0; i < 5; ++i)
        b.Piece(g, shapes::Arch(3.6f, 5.0f, 0.6f, 2.4f, 4.0f), At(at + glm::vec3(-7.2f + i * 3.6f, 0, -11.0f)), l.trim, Solid::None);
    // Five arches need six piers. The arches are 3.6 wide with 2.4 openings, so two neighbours
    // share a pier of 0.6 + 0.6 = 1.2 at each joint, and these boxes sit on the joints from x -9
    // to 9.
    for (int i = 0; i <= 5; ++i) b.Collider(g, at + glm::vec3(-9.0f + i * 3.6f, 2.5f, -11.0f), {1.2f, 5.0f, 0.6f}, 0, Solid::Obstacle);
    b.Block(g, at + glm::vec3(0, 5.0f, -10.0f), {18.0f, 0.3f, 2.6f}, 0, l.trim, Solid::None, 0.03f);
    // The minaret's shaft has radius 1.5, so it covers x 10 to 13 and stands 1 unit clear of the
    // hall wall at 9. Its upper parts start at 16 and 18.5, where the part below ends.
    glm::vec3 m = at + glm::vec3(11.5f, 0, -7.5f);
    b.Piece(g, shapes::Cylinder(1.5f, 16.0f, 8), At(m), l.walls[2], Solid::Obstacle);
    b.Piece(g, shapes::Cylinder(2.0f, 0.5f, 8), At(m + glm::vec3(0, 13.0f, 0)), l.trim, Solid::None);
    b.Piece(g, shapes::Cylinder(1.1f, 2.5f, 8), At(m + glm::vec3(0, 16.0f, 0)), l.walls[2], Solid::None);
    b.Piece(g, shapes::Dome(1.2f, 8, 3), At(m + glm::vec3(0, 18.5f, 0)), l.dome, Solid::None);
}

} // namespace

void BuildArabicTown(MapBuilder& b) {
    Looks l;
    Object& g = b.root().CreateChild("Town");
    // One box carries the whole town. It is 1 thick and centred at -0.5, which puts its top at y
    // 0, and it covers the same x and z range as the sand drawn next.
    b.Collider(g, {0, -0.5f, 30}, {170, 1, 200}, 0, Solid::Walkable);
    FlatGround(b, g, {-85, -70}, {85, 130}, l.ground);
    // The market street and the square before the mosque are paved.
    FlatGround(b, g, {-8, -20}, {8, 70}, l.paving, 0.02f);
    FlatGround(b, g, {-20, 74}, {20, 98}, l.paving, 0.02f);

    // Market stalls along both sides of the street, facing it.
    for (int i = 0; i < 7; ++i) {
        float z = -14 + i * 9.5f;
        // A gap in the west row where a lane comes out between the stalls.
        if (i != 4) Stall(b, g, l, {-12.6f, 0, z}, 90, i);
        Stall(b, g, l, {12.6f, 0, z + 4}, -90, i + 2);
    }
    // Courtyard houses behind the stalls, lanes between them.
    const struct {
        // The size is given before yaw, so at 90 or -90 its x runs along world Z. The first house,
        // at z -12 and 14 wide, therefore fills z -19 to -5.
        glm::vec3 at;
        glm::vec2 size;
        float yaw;
    } houses[] = {
        {{-24, 0, -12}, {14, 14}, -90}, {{-24, 0, 8}, {16, 14}, -90},  {{-24, 0, 30}, {16, 14}, -90}, {{-24, 0, 52}, {14, 14}, -90},
        {{24, 0, -8}, {16, 14}, 90},  {{24, 0, 14}, {14, 14}, 90}, {{24, 0, 34}, {16, 14}, 90}, {{24, 0, 56}, {14, 14}, 90},
        {{-44, 0, -6}, {14, 14}, 0},   {{-44, 0, 20}, {16, 16}, 180}, {{-44, 0, 44}, {14, 14}, 0},
        {{44, 0, 2}, {14, 14}, 0},     {{44, 0, 26}, {16, 16}, 180},  {{44, 0, 50}, {14, 14}, 0},
        {{-24, 0, -34}, {14, 14}, 0},  {{24, 0, -32}, {14, 14}, 0},   {{-46, 0, 72}, {16, 14}, 90}, {{46, 0, 74}, {16, 14}, -90},
    };
    int n = 0;
    // The position in the table decides wall colour, height, palm and stairs. Inserting a house
    // shifts all of these for the ones after it, and house_roof_post needs the first entry to stay
    // a low one.
    for (const auto& h : houses) CourtyardHouse(b, g, l, h.at, h.size, h.yaw, n, n % 2 == 0), ++n;
    // Arches spanning the side lanes where they leave the market street.
    for (float z : {-2.5f, 19.0f, 41.5f}) {
        b.Piece(g, shapes::Arch(6.0f, 6.0f, 0.8f, 4.0f, 4.6f), At({-22, 0, z}, 90), l.walls[1], Solid::None);
        // The arch is turned by 90 degrees, while this box is left unturned with its long side
        // already on Z. It spans y 4.6 to 6.0, above the opening. The z values are the middles of
        // the gaps between houses: -2.5 lies between edges at -5 and 0.
        b.Collider(g, {-22, 5.3f, z}, {0.8f, 1.4f, 6.0f}, 0, Solid::Obstacle);
    }
    for (float z : {3.5f, 23.5f, 45.5f}) {
        b.Piece(g, shapes::Arch(6.0f, 6.0f, 0.8f, 4.0f, 4.6f), At({22, 0, z}, 90), l.walls[3], Solid::None);
        b.Collider(g, {22, 5.3f, z}, {0.8f, 1.4f, 6.0f}, 0, Solid::Obstacle);
    }
    Mosque(b, g, l, {0, 0, 108});
    // A well and palms in the square.
    b.Piece(g, shapes::Cylinder(1.4f, 0.9f, 12), At({0, 0, 84}), l.walls[2], Solid::Obstacle);
    for (float x : {-14.0f, 14.0f})
        for (float z : {80.0f, 92.0f}) b.Place(g, PalmProp(), At({x, 0, z}, x * z));
    for (float x : {-6.0f, 6.0f}) b.Place(g, PalmProp(), At({x, 0, -20}, x));
    // The town wall round everything.
    const std::pair<glm::vec2, glm::vec2> wall[] = {{{-80, -55}, {80, -55}}, {{-80, 123}, {80, 123}}, {{-80, -55}, {-80, 123}}, {{80, -55}, {80, 123}}};
    // A run has no extent in one axis, so adding 2 gives it its thickness there and lengthens it
    // by 1 at both ends, which closes the corners. The south run becomes 162 by 2.
    for (const auto& [a, c] : wall) {
        glm::vec2 mid = (a + c) * 0.5f, d = c - a;
        b.Block(g, {mid.x, 0, mid.y}, {std::abs(d.x) + 2, 7.0f, std::abs(d.y) + 2}, 0, l.walls[1], Solid::Obstacle, 0.1f);
    }
    // Hills of the far country beyond the wall.
    b.Ground(g, shapes::Heightfield({-300, 140}, {300, 320}, {30, 9}, [](float x, float z) {
                 // Flat up to z 150, then rising 0.12 per unit, scaled by a wave between 0.2 and
                 // 1.0 along x. At z 320 the crest therefore varies from about 4 to 20.4.
                 return std::max(0.0f, (z - 150) * 0.12f) * (0.6f + 0.4f * std::sin(x * 0.03f));
             }), Look(SurfaceKind::Sand, Color(0.85f, 0.74f, 0.60f), 10), Solid::None);
}

// Nothing here is computed from the buildings. For example, house_roof_post at x -29.3 is the
// middle of the first house's back wing: 24 + 7 - 1.7 = 29.3 to the west, with y a little above
// the 3.6 roof.
const std::vector<MapSpot>& ArabicTownSpots() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<MapSpot> spots = {
        {"market_start", SpotKind::PlayerStart, {{0, 0, -4}}, 0},
        {"south_gate_start", SpotKind::PlayerStart, {{0, 0, -45}}, 0},
        {"square_start", SpotKind::PlayerStart, {{-30, 0, 88}}, 90},
        {"market_north_post", SpotKind::Post, {{0, 0, 50}}, 180},
        {"mosque_steps_post", SpotKind::Post, {{4, 0, 94}}, 180},
        {"west_lane_post", SpotKind::Post, {{-33, 0, 20}}, 90},
        {"east_lane_post", SpotKind::Post, {{33, 0, 24}}, -90},
        {"house_roof_post", SpotKind::Post, {{-29.3f, 3.72f, -12}}, 90},
        {"mosque_hall", SpotKind::ObjectiveSite, {{0, 0.08f, 108}}, 180},
        {"well", SpotKind::ObjectiveSite, {{0, 0, 81.5f}}, 0},
        {"west_courtyard", SpotKind::ObjectiveSite, {{-23, 0, 9}}, 90},
        {"east_courtyard", SpotKind::ObjectiveSite, {{23, 0, 15}}, -90},
        // South of the market, against the east wall of the south-west house: a crate stack to climb.
        {"house_wall_ledge", SpotKind::ObjectiveSite, {{-13, 0, -30}}, -90},
        {"stall_cover_west", SpotKind::Cover, {{-9.9f, 0, 14.5f}}, 90},
        {"stall_cover_east", SpotKind::Cover, {{9.9f, 0, 18.5f}}, -90},
        {"well_cover", SpotKind::Cover, {{0, 0, 86.5f}}, 180},
        {"market_patrol", SpotKind::Route, {{-5, 0, -16}, {-5, 0, 60}, {5, 0, 60}, {5, 0, -16}}, 0},
        {"square_patrol", SpotKind::Route, {{-18, 0, 76}, {18, 0, 76}, {18, 0, 96}, {-18, 0, 96}}, 0},
        {"west_lane_patrol", SpotKind::Route, {{-9, 0, -1}, {-33, 0, -1}, {-33, 0, 42}, {-9, 0, 42}}, 0},
    };
    return spots;
}

} // namespace maps
