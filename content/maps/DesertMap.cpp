#include "content/maps/DesertMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/maps/MapPalette.h"
#include "content/maps/MapPieces.h"
#include "content/maps/shapes/BevelBox.h"
#include "content/maps/shapes/Cylinder.h"
#include "content/maps/shapes/Heightfield.h"
#include "content/maps/shapes/Prism.h"
#include "platform/render/ProceduralTexture.h"

namespace maps {

using platform::Color;
using platform::Object;
using platform::SurfaceKind;

namespace {

constexpr float kPartX[4] = {-150.0f, -50.0f, 50.0f, 150.0f};
// The flat play area; the dunes rise beyond it.
constexpr float kPlayMinX = -205, kPlayMaxX = 205, kPlayMinZ = -48, kPlayMaxZ = 88;
// The open sand and the packed tracks across it (see Track).
constexpr Color kSandTint(0.88f, 0.84f, 0.78f), kPackedTint(0.82f, 0.75f, 0.66f);
constexpr float kSandTile = 7.0f; // metres per texture tile, the same on the tracks: the ripples run on
constexpr float kTrackFeather = 1.5f;
constexpr int kTrackRings = 6;

// Gives 0 up to a, 1 from b on, with zero slope at both ends so the sand has no crease where the
// dunes begin. It needs a and b to differ, as it divides by their distance.
float Smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Height of the sand: flat where people walk, rolling dunes further out.
float DuneHeight(float x, float z) {
    // Each of dx and dz is zero inside the play area's range and grows outside it, so out is the
    // distance to the rectangle. At x = 225, z = 0, dx is 20 and dz is 0; the rise is then
    // Smoothstep(5, 45, 20), about 0.32.
    const float dx = std::max({kPlayMinX - x, x - kPlayMaxX, 0.0f});
    const float dz = std::max({kPlayMinZ - z, z - kPlayMaxZ, 0.0f});
    const float out = std::sqrt(dx * dx + dz * dz);
    const float rise = Smoothstep(5, 45, out); // the flat ground runs 5 m past the play area
    const float dunes = 7 * platform::TileFbm(x / 60 + 7.3f, z / 60 + 1.1f, 64, 3, 5) +
                        4 * std::sin(x * 0.035f + z * 0.02f) * std::sin(z * 0.05f);
    // The rise multiplies the whole sum, which keeps the play area at exactly zero whatever the
    // noise gives. The constant 4 offsets the lowest value of the sine term, and the last term
    // lifts the far dunes, by 16 m at 200 m out.
    return rise * (4 + dunes + out * 0.08f);
}

struct Looks {
    std::shared_ptr<platform::Material> sand = Look(SurfaceKind::Sand, kSandTint, kSandTile);
    std::shared_ptr<platform::Material> hesco = Look(SurfaceKind::Fabric, Color(0.80f, 0.72f, 0.55f), 2.2f);
    std::shared_ptr<platform::Material> frame = Paint(Color(0.36f, 0.36f, 0.33f));
    std::shared_ptr<platform::Material> concrete = Look(SurfaceKind::Concrete, Color(0.86f, 0.82f, 0.74f), 4);
    std::shared_ptr<platform::Material> wood = Look(SurfaceKind::Wood, Color(0.95f, 0.88f, 0.78f), 2);
    std::shared_ptr<platform::Material> tin = Look(SurfaceKind::RustedMetal, Color::White(), 3);
    std::shared_ptr<platform::Material> plaster = Look(SurfaceKind::Plaster, Color(0.88f, 0.80f, 0.64f), 3);
    std::shared_ptr<platform::Material> canvas = Look(SurfaceKind::Fabric, Color(0.56f, 0.54f, 0.40f), 2);
    std::shared_ptr<platform::Material> khaki = Look(SurfaceKind::PaintedMetal, Color(0.55f, 0.50f, 0.36f), 3);
    std::shared_ptr<platform::Material> dark = Paint(Color(0.08f, 0.08f, 0.08f));
    std::shared_ptr<platform::Material> pad = Look(SurfaceKind::Concrete, Color(0.55f, 0.55f, 0.52f), 5);
    std::shared_ptr<platform::Material> white = Paint(Color(0.92f, 0.92f, 0.88f));
    std::shared_ptr<platform::Material> window = Paint(Color(0.12f, 0.14f, 0.15f));
};

// A track of packed sand from lo to hi (ground corners): darker than the sand in its middle and
// shading into it over kTrackFeather metres round its edges, so that it reads as worn ground and
// not as a hard light/dark line across the sand. Each ring out from the middle is a little lighter
// and lies a little lower, so where tracks meet the darker one covers the lighter.

void Track(MapBuilder& b, Object& g, glm::vec2 lo, glm::vec2 hi, glm::ivec2 cells) {
    for (int ring = 0; ring <= kTrackRings; ++ring) {
        const float grow = kTrackFeather * static_cast<float>(kTrackRings - ring) / kTrackRings;
        const float packed = static_cast<float>(ring + 1) / (kTrackRings + 1);
        const Color tint(kSandTint.r + (kPackedTint.r - kSandTint.r) * packed,
                         kSandTint.g + (kPackedTint.g - kSandTint.g) * packed,
                         kSandTint.b + (kPackedTint.b - kSandTint.b) * packed);
        const float height = 0.006f + 0.004f * static_cast<float>(ring);
        b.Surface(g, shapes::Heightfield(lo - grow, hi + grow, cells, [height](float, float) { return height; }),
                  glm::mat4(1), Look(SurfaceKind::Sand, tint, kSandTile));
    }
}

// A straight run of sand-filled barrier cages from a to b (ground points), 2.2 m high.
void Barrier(MapBuilder& b, Object& g, const Looks& l, glm::vec2 a, glm::vec2 c) {
    // These are ground points, so the y of each vec2 holds the world Z. The yaw is measured from
    // +Z towards +X: a run from (-16, 2) to (-2, 2) has d = (14, 0) and a yaw of 90, which turns
    // the block's long Z side along X.
    glm::vec2 d = c - a;
    float len = glm::length(d);
    // Both the wire offset and the cage posts rely on a real length; a run of zero length would
    // divide by zero in n.
    if (len < 0.1f) return;
    float yaw = glm::degrees(std::atan2(d.x, d.y));
    glm::vec2 mid = (a + c) * 0.5f;
    b.Block(g, {mid.x, 0, mid.y}, {1.1f, 2.2f, len}, yaw, l.hesco, Solid::Obstacle, 0.08f);
    // The wire frame edges along the top, and a post every cage.
    for (float side : {-0.56f, 0.56f}) {
        // A unit vector across the run. The barrier is 1.1 m wide, so an offset of 0.56 centres
        // the wire just past its face at 0.55 and leaves it visible.
        glm::vec2 n(d.y / len, -d.x / len);
        glm::vec2 e = mid + n * side;
        b.Block(g, {e.x, 2.17f, e.y}, {0.05f, 0.06f, len}, yaw, l.frame, Solid::None, 0);
    }
    // Rounding down stretches the cages to fit: 14 m gives 12 cages of about 1.17 m. The loop
    // skips both ends, so that run gets 11 posts. They are slightly wider and taller than the
    // fabric so that they show through it, and have no solid because the long block already stops
    // movement.
    int cages = static_cast<int>(len / 1.1f);
    for (int i = 1; i < cages; ++i) {
        glm::vec2 p = a + d * (static_cast<float>(i) / cages);
        b.Block(g, {p.x, 0, p.y}, {1.16f, 2.21f, 0.05f}, yaw, l.frame, Solid::None, 0);
    }
}

// Here at is the ground point under the tower's centre, h the height of the platform and s its
// side length.
void Watchtower(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float yaw) {
    const float h = 5.0f, s = 3.2f;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            // The inset keeps each post within the platform's outline: its centre is 1.45 m out
            // and its face 1.575 m, against an edge at 1.6 m. The posts run past the platform up
            // to h + 2.6, where the roof is set.
            glm::vec3 p = at + glm::vec3(x * (s * 0.5f - 0.15f), 0, z * (s * 0.5f - 0.15f));
            b.Block(g, p, {0.25f, h + 2.6f, 0.25f}, yaw, l.wood, Solid::Obstacle, 0.02f);
        }
    // Cross bracing on two sides.
    for (float z : {-1.0f, 1.0f}) {
        // The plank is tilted about Z, which the yaw of Block cannot express, so it goes in with a
        // full matrix. BevelBox is centred on its origin, hence the half height.
        glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1), at + glm::vec3(0, h * 0.5f, z * (s * 0.5f - 0.15f))), glm::radians(55.0f), glm::vec3(0, 0, 1));
        b.Decor(g, shapes::BevelBox({0.12f, 5.2f, 0.12f}), m, l.wood);
    }
    b.Block(g, at + glm::vec3(0, h, 0), {s, 0.2f, s}, yaw, l.wood, Solid::Walkable, 0.03f);
    // Chest-high walls of planks round the platform, and a tin roof.
    for (int side = 0; side < 4; ++side) {
        // Sides 0 to 3 face +Z, +X, -Z and -X. A wall centred 1.55 m out and 0.1 m thick has its
        // outer face flush with the platform edge, and it starts at h + 0.2, on top of the deck.
        float a = glm::radians(90.0f * side);
        glm::vec3 off(std::sin(a) * (s * 0.5f - 0.05f), h + 0.2f, std::cos(a) * (s * 0.5f - 0.05f));
        b.Block(g, at + off, {s, 1.0f, 0.1f}, 90.0f * side, l.wood, Solid::Obstacle, 0.01f);
    }
    glm::mat4 roof = glm::translate(glm::mat4(1), at + glm::vec3(0, h + 2.6f, 0));
    b.Decor(g, shapes::Prism(s + 0.6f, 0.7f, s + 0.6f), roof, l.tin);
    // A ladder up one side.
    glm::vec3 foot = at + glm::vec3(0, 0, -s * 0.5f - 0.2f);
    // Rails and rungs are for show and have no solid, which is why the tower's named spot lies at
    // its foot and not on the platform.
    for (float x : {-0.25f, 0.25f}) b.Block(g, foot + glm::vec3(x, 0, 0), {0.06f, h + 1.0f, 0.06f}, 0, l.frame, Solid::None, 0);
    for (float y = 0.3f; y < h + 0.8f; y += 0.35f) b.Block(g, foot + glm::vec3(0, y, 0), {0.5f, 0.04f, 0.04f}, 0, l.frame, Solid::None, 0);
}

void Tent(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float yaw) {
    // The whole tent is one solid shape that nobody enters; the doorway is a dark panel set on its
    // end.
    b.Piece(g, shapes::Prism(4.2f, 2.6f, 6.0f), At(at, yaw), l.canvas, Solid::Obstacle);
    // The shift comes after At, so it is in the tent's own axes and turns with it. The tent ends
    // at 3 m and the panel is centred at 3.02 m, which lets it stand just clear of the canvas.
    b.Decor(g, shapes::BevelBox({1.2f, 1.9f, 0.05f}), At(at + glm::vec3(0, 0.95f, 0), yaw) * glm::translate(glm::mat4(1), {0, 0, -3.02f}), l.dark);
}

// Parts are placed in the truck's own axes, with the cab towards +Z, and carry no solids. A single
// box at the end stands in for all of them in collision, so a part that grows past 2.4 by 2.8 by
// 6.6 m needs that box enlarged.
void Truck(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float yaw) {
    glm::mat4 m = At(at, yaw);
    auto part = [&](glm::vec3 c, glm::vec3 size, const std::shared_ptr<platform::Material>& look, float bevel) {
        b.Piece(g, shapes::BevelBox(size, bevel), m * glm::translate(glm::mat4(1), c), look, Solid::None);
    };
    part({0, 1.05f, 2.3f}, {2.3f, 1.5f, 1.8f}, l.khaki, 0.12f);   // cab
    part({0, 1.6f, 2.9f}, {2.1f, 0.5f, 0.06f}, l.window, 0.0f);   // windscreen
    part({0, 0.75f, -0.9f}, {2.4f, 0.35f, 4.6f}, l.khaki, 0.05f); // bed
    b.Piece(g, shapes::Prism(2.4f, 0.5f, 4.4f), m * glm::translate(glm::mat4(1), {0, 2.6f, -0.9f}), l.canvas, Solid::None);
    part({0, 1.75f, -0.9f}, {2.38f, 1.7f, 4.4f}, l.canvas, 0.06f);
    for (float x : {-1.0f, 1.0f})
        for (float z : {2.3f, -0.4f, -2.0f}) {
            // The cylinder stands upright by default; the quarter turn about Z lays its axis
            // across the truck. The centre height equals the radius of 0.5, so the tyres touch the
            // ground.
            glm::mat4 w = m * glm::rotate(glm::translate(glm::mat4(1), {x * 1.05f - 0.15f, 0.5f, z}), glm::radians(90.0f), glm::vec3(0, 0, 1));
            b.Piece(g, shapes::Cylinder(0.5f, 0.3f, 10), w, l.dark, Solid::None);
        }
    // Collider takes the centre of its box, unlike Block, which takes the base: 1.4 is half of 2.8
    // and puts the bottom on the ground.
    b.Collider(g, at + glm::vec3(0, 1.4f, 0), {2.4f, 2.8f, 6.6f}, yaw, Solid::Obstacle);
}

// The shared Building makes the plain walls and flat top. Its parapet and windows are turned off
// because the pitched roof and the front openings are added here.
void Barracks(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float width, float yaw) {
    BuildingPlan plan;
    plan.base = at;
    plan.size = {width, 3.0f, 7.0f};
    plan.yaw = yaw;
    plan.parapet = 0;
    plan.windows = false;
    Building(b, g, plan, {l.plaster, l.plaster, l.plaster, l.concrete, l.window});
    // Pitched tin roof over the flat top, windows and a door along the front.
    b.Decor(g, shapes::Prism(7.6f, 1.3f, width + 0.6f), At(at + glm::vec3(0, 3.1f, 0), yaw + 90), l.tin);
    // Openings go every 3 m, and the one closer than 1.5 m to the middle becomes the door. A width
    // of 14 gives -5, -2, 1 and 4, so the door is at 1; another width shifts the row and with it
    // the door.
    for (float x = -width * 0.5f + 2; x < width * 0.5f - 1; x += 3.0f) {
        bool door = std::abs(x) < 1.5f;
        // The mat3 keeps only the rotation, which turns the offset along the front before it is
        // added to the position. The wall face is 3.5 m from the centre, so 3.54 leaves most of
        // the panel's thickness showing.
        glm::vec3 c = at + glm::vec3(glm::mat3(At({0, 0, 0}, yaw)) * glm::vec3(x, door ? 0.0f : 1.2f, -3.54f));
        b.Block(g, c, door ? glm::vec3(1.1f, 2.1f, 0.1f) : glm::vec3(1.0f, 0.9f, 0.1f), yaw, door ? l.wood : l.window, Solid::None, 0);
    }
}

// xc is the section's origin, not its middle: the walls reach from about xc - 17 to xc + 35, and
// the gate opening from xc - 2 to xc + 18. That puts the middle of the gate at xc + 8, the offset
// used by the tracks and the approach spots.
void Outpost(MapBuilder& b, Object& g, const Looks& l, float xc) {
    auto P = [&](float lx, float z) { return glm::vec2(xc + lx, z); };
    // Compound walls: a gate to the south where the approach road comes in.
    Barrier(b, g, l, P(-16, 2), P(-2, 2));
    Barrier(b, g, l, P(18, 2), P(34, 2));
    // The side walls stand half a barrier's width (0.55 m) outside the ends of the south wall and
    // start at its outer face, so the runs butt together at those corners without overlapping.
    Barrier(b, g, l, P(-16.55f, 1.45f), P(-16.55f, 52.55f));
    Barrier(b, g, l, P(34.55f, 1.45f), P(34.55f, 52.55f));
    Barrier(b, g, l, P(-16, 53.1f), P(34, 53.1f));
    // Gate posts, striped at the top.
    for (float lx : {-2.6f, 18.6f}) {
        // The post is sunk into the last metre of the 2.2 m barrier, so only its upper part shows.
        // The stripe at 2.4 m sits above the barrier and is a little wider than the post, which
        // keeps its faces in front.
        b.Block(g, {xc + lx, 0, 2}, {0.8f, 3.0f, 0.8f}, 0, l.concrete, Solid::Obstacle, 0.06f);
        b.Block(g, {xc + lx, 2.4f, 2}, {0.84f, 0.3f, 0.84f}, 0, Paint(Color(0.75f, 0.15f, 0.1f)), Solid::None, 0.02f);
    }
    // Watchtowers at the corners, inside the walls.
    Watchtower(b, g, l, {xc - 13.5f, 0, 5.0f}, 0);
    Watchtower(b, g, l, {xc + 31.5f, 0, 5.0f}, 0);
    Watchtower(b, g, l, {xc - 13.5f, 0, 50.0f}, 0);
    Watchtower(b, g, l, {xc + 31.5f, 0, 50.0f}, 0);
    // Barracks along the north wall, a gap between them with drums and crates.
    Barracks(b, g, l, {xc - 3.5f, 0, 46.0f}, 14.0f, 0);
    Barracks(b, g, l, {xc + 20.5f, 0, 46.0f}, 14.0f, 0);
    // The remainder picks the column and the whole division the row, giving two rows of three.
    // Drum kind 1 goes in the third column, and the index also varies the turn.
    for (int i = 0; i < 6; ++i) b.Place(g, DrumProp(i % 3 == 2 ? 1 : 0), At({xc + 7.2f + (i % 3) * 0.7f, 0, 44.5f + (i / 3) * 0.7f}, i * 37.0f));
    b.Place(g, CrateProp(), At({xc + 10.2f, 0, 45.0f}, 12));
    b.Place(g, CrateProp(), At({xc + 10.0f, 1.1f, 45.1f}, 40));
    // Sandbag posts: inside by the walls, and two outside the gate.
    SandbagPost(b, g, SandbagProp(), {xc + 30.0f, 0, 28.0f}, 90);
    SandbagPost(b, g, SandbagProp(), {xc - 12.0f, 0, 22.0f}, -90);
    SandbagPost(b, g, SandbagProp(), {xc - 6.0f, 0, -3.0f}, 0);
    SandbagPost(b, g, SandbagProp(), {xc + 22.0f, 0, -3.0f}, 0);
    // Fuel store in the south-east corner of the yard.
    for (int i = 0; i < 12; ++i)
        b.Place(g, DrumProp(i % 4 == 3 ? 2 : 1), At({xc + 27.0f + (i % 4) * 0.68f, 0, 6.5f + (i / 4) * 0.68f}, i * 23.0f));
    b.Block(g, {xc + 28.0f, 0, 12.5f}, {3.4f, 1.4f, 2.0f}, 0, l.khaki, Solid::Obstacle, 0.1f); // generator
    // A flagpole in the yard.
    b.Block(g, {xc - 12.0f, 0, 36.0f}, {0.12f, 9.0f, 0.12f}, 0, l.white, Solid::Obstacle, 0);
    b.Block(g, {xc - 11.2f, 7.8f, 36.0f}, {1.5f, 0.9f, 0.03f}, 0, Paint(Color(0.2f, 0.35f, 0.22f)), Solid::None, 0);
    // Trucks parked west of the walls, tents to the north.
    Truck(b, g, l, {xc - 27.0f, 0, 12.0f}, 8);
    Truck(b, g, l, {xc - 27.5f, 0, 22.0f}, -4);
    Truck(b, g, l, {xc - 26.5f, 0, 34.0f}, 176);
    // The quarter turn lays the tents along X, which leaves a lane between them and the north wall
    // for the perimeter patrol at z = 58.
    for (int i = 0; i < 3; ++i) Tent(b, g, l, {xc - 4.0f + i * 11.0f, 0, 62.0f}, 90);
    // Rocks beyond the tents and south of the approach.
    for (int i = 0; i < 9; ++i) {
        // Adding xc to the sequence gives each section a different scatter. Odd rocks go north of
        // the tents and even ones south of the gate; the negative height beds them in the sand.
        float fx = std::fmod(i * 37.7f + xc * 0.31f, 90.0f) - 45.0f;
        float fz = i % 2 ? 72.0f + std::fmod(i * 5.3f, 10.0f) : -28.0f - std::fmod(i * 7.1f, 12.0f);
        b.Place(g, RockProp(i % 3), At({xc + fx, -0.3f, fz}, i * 61.0f, glm::vec3(1.0f + (i % 4) * 0.35f)));
    }
}

// The checkpoint between the outpost sections, where level 44 and the last level are played: the
// helipad under the outro's helicopter, sandbag posts and a radio mast.
void Checkpoint(MapBuilder& b, Object& g, const Looks& l) {
    // The pad is 0.06 m thick, and the painted marks start at that height to lie on top of it.
    // They have no solids, so the pad alone is walked on.
    b.Piece(g, shapes::Cylinder(7.0f, 0.06f, 24), At({0, 0, 40}), l.pad, Solid::Walkable);
    for (float x : {-1.4f, 1.4f}) b.Block(g, {x, 0.06f, 40}, {0.6f, 0.01f, 4.4f}, 0, l.white, Solid::None, 0);
    // The bar is 2.2 m long and ends at 1.1 m on each side, exactly where the inner edges of the
    // two uprights are, which completes the letter H.
    b.Block(g, {0, 0.06f, 40}, {2.2f, 0.01f, 0.6f}, 0, l.white, Solid::None, 0);
    for (int i = 0; i < 8; ++i) {
        // Eight marks, 45 degrees apart. At 6.6 m out, even the corners of a 0.5 m square stay
        // within the pad's 7 m radius.
        float a = glm::radians(i * 45.0f + 22.5f);
        b.Block(g, {std::sin(a) * 6.6f, 0.06f, 40 + std::cos(a) * 6.6f}, {0.5f, 0.01f, 0.5f}, 0, Paint(Color(0.9f, 0.7f, 0.2f)), Solid::None, 0);
    }
    SandbagPost(b, g, SandbagProp(), {-13, 0, 8}, 0);
    SandbagPost(b, g, SandbagProp(), {13, 0, 8}, 0);
    for (int i = 0; i < 5; ++i) b.Place(g, DrumProp(i % 2), At({12.5f + (i % 3) * 0.7f, 0, 28.0f + (i / 3) * 0.7f}, i * 51.0f));
    b.Place(g, CrateProp(), At({-12.5f, 0, 30.0f}, 20));
    b.Place(g, CrateProp(), At({-13.8f, 0, 31.0f}, 5));
    b.Block(g, {-14, 0, 46}, {0.3f, 14.0f, 0.3f}, 0, l.frame, Solid::Obstacle, 0);
    b.Block(g, {-14, 0, 46}, {1.6f, 2.2f, 1.6f}, 0, l.khaki, Solid::Obstacle, 0.06f);
    // The loop value serves as both the Z position and the sideways shift, so the pair spreads
    // outwards to the south: x is -9.5 at z = -4 and -7.5 at z = -2. The next line mirrors it,
    // leaving a funnel around the 8 m track.
    for (float z : {-4.0f, -2.0f}) b.Block(g, {-5.5f + z, 0, z}, {2.0f, 0.9f, 0.5f}, 20, l.concrete, Solid::Obstacle, 0.08f);
    for (float z : {-4.0f, -2.0f}) b.Block(g, {5.5f - z, 0, z}, {2.0f, 0.9f, 0.5f}, -20, l.concrete, Solid::Obstacle, 0.08f);
}

} // namespace

void BuildDesert(MapBuilder& b, std::array<Object*, 4>& parts) {
    Looks l;
    Object& base = b.root().CreateChild("Base");
    // The play area walks; the dunes round it only collide.
    const glm::vec2 lo(kPlayMinX - 5, kPlayMinZ - 5), hi(kPlayMaxX + 5, kPlayMaxZ + 5);
    b.Surface(base, shapes::Heightfield(lo, hi, {83, 28}, [](float, float) { return 0.0f; }), glm::mat4(1), l.sand);
    b.Collider(base, {(lo.x + hi.x) * 0.5f, -0.5f, (lo.y + hi.y) * 0.5f}, {hi.x - lo.x, 1.0f, hi.y - lo.y}, 0, Solid::Walkable);
    auto dunes = [&](glm::vec2 lo, glm::vec2 hi, glm::ivec2 cells) {
        b.Ground(base, shapes::Heightfield(lo, hi, cells, DuneHeight), l.sand, Solid::Scenery);
    };
    dunes({-420, -260}, {420, kPlayMinZ - 5}, {56, 14});
    dunes({-420, kPlayMaxZ + 5}, {420, 360}, {56, 18});
    dunes({-420, kPlayMinZ - 5}, {kPlayMinX - 5, kPlayMaxZ + 5}, {14, 10});
    dunes({kPlayMaxX + 5, kPlayMinZ - 5}, {420, kPlayMaxZ + 5}, {14, 10});
    // Rocky outcrops on the dunes.
    for (int i = 0; i < 28; ++i) {
        float x = -380 + std::fmod(i * 131.7f, 760.0f), z = i % 2 ? 110 + std::fmod(i * 53.1f, 180.0f) : -70 - std::fmod(i * 41.3f, 150.0f);
        b.Place(base, RockProp(i % 3), At({x, DuneHeight(x, z) - 0.5f, z}, i * 47.0f, glm::vec3(2.5f + (i % 5))));
    }
    Checkpoint(b, base, l);
    // Tracks of packed sand: one along the whole area, and one up to each outpost's gate and to the
    // checkpoint.
    Track(b, base, {kPlayMinX, -30}, {kPlayMaxX, -22}, {40, 1});
    for (float x : {kPartX[0] + 8, kPartX[1] + 8, kPartX[2] + 8, kPartX[3] + 8, 0.0f})
        Track(b, base, {x - 4, -22}, {x + 4, x == 0 ? 34.0f : 2.0f}, {1, 6});
    // Scrub and stones on the open sand, kept off the approaches and yards.
    const Prop& shrub = ShrubProp();
    for (int i = 0; i < 160; ++i) {
        float x = kPlayMinX + std::fmod(i * 97.31f, kPlayMaxX - kPlayMinX);
        float z = i % 3 == 0 ? -46 + std::fmod(i * 13.7f, 14.0f) : i % 3 == 1 ? 68 + std::fmod(i * 7.9f, 18.0f) : -20 + std::fmod(i * 29.3f, 100.0f);
        bool inPart = false;
        for (float xc : kPartX) inPart = inPart || (x > xc - 34 && x < xc + 52 && z > -18 && z < 70);
        if (inPart || (std::abs(x) < 22 && z > -18 && z < 60) || (z > -32 && z < -20)) continue;
        b.Place(base, i % 4 == 0 ? RockProp(i % 3) : shrub, At({x, i % 4 == 0 ? -0.2f : 0.0f, z}, i * 73.0f, glm::vec3(i % 4 == 0 ? 0.5f + (i % 5) * 0.15f : 0.7f + (i % 3) * 0.3f)));
    }
    for (int i = 0; i < 4; ++i) {
        Object& part = b.root().CreateChild("Env" + std::to_string(i + 1));
        Outpost(b, part, l, kPartX[i]);
        parts[static_cast<std::size_t>(i)] = &part;
    }
}

// Built on the first call and kept, so the returned reference stays valid for the rest of the run.
const std::vector<MapSpot>& DesertSpots() {
    static const std::vector<MapSpot> spots = [] {
        // The first entry has to stay a player start: the map test begins there and expects to
        // walk to every other point. Points are at ground level, and a yaw of 0 looks north along
        // +Z.
        std::vector<MapSpot> s = {
            {"checkpoint_start", SpotKind::PlayerStart, {{0, 0, -10}}, 0},
            {"helipad", SpotKind::ObjectiveSite, {{0, 0, 40}}, 0},
            {"radio_mast", SpotKind::ObjectiveSite, {{-11.5f, 0, 46}}, 90},
            {"checkpoint_west_post", SpotKind::Post, {{-13, 0, 10.5f}}, 180},
            {"checkpoint_east_post", SpotKind::Post, {{13, 0, 10.5f}}, 180},
            {"checkpoint_drums_cover", SpotKind::Cover, {{11, 0, 26.5f}}, 0},
            {"checkpoint_loop", SpotKind::Route, {{-8, 0, 14}, {8, 0, 14}, {8, 0, 34}, {-8, 0, 34}}, 0},
        };
        const char* part[4] = {"env1", "env2", "env3", "env4"};
        for (int i = 0; i < 4; ++i) {
            const float x = kPartX[i];
            const std::string p = part[i];
            s.push_back({p + "_approach_start", SpotKind::PlayerStart, {{x + 8, 0, -14}}, 0});
            s.push_back({p + "_south_gate", SpotKind::ObjectiveSite, {{x + 8, 0, 2}}, 0});
            // Gate posts stand about 2 m behind their sandbags at z = -3 and look south over them.
            s.push_back({p + "_gate_west_post", SpotKind::Post, {{x - 6, 0, -0.8f}}, 180});
            s.push_back({p + "_gate_east_post", SpotKind::Post, {{x + 22, 0, -0.8f}}, 180});
            s.push_back({p + "_yard_east_post", SpotKind::Post, {{x + 28, 0, 28}}, -90});
            s.push_back({p + "_yard_west_post", SpotKind::Post, {{x - 10, 0, 22}}, 90});
            s.push_back({p + "_tower_sw_foot", SpotKind::Post, {{x - 11.2f, 0, 7.5f}}, 45});
            s.push_back({p + "_barracks_door", SpotKind::ObjectiveSite, {{x - 3.5f, 0, 41.5f}}, 180});
            s.push_back({p + "_fuel_store", SpotKind::ObjectiveSite, {{x + 25.5f, 0, 9}}, 90});
            // Open yard west of the east wall, where a crate stack gives a view over the yard.
            s.push_back({p + "_ledge", SpotKind::ObjectiveSite, {{x + 28, 0, 20}}, 90});
            s.push_back({p + "_trucks_cover", SpotKind::Cover, {{x - 23.5f, 0, 17}}, 90});
            s.push_back({p + "_gate_cover", SpotKind::Cover, {{x - 4, 0, 0}}, 0});
            s.push_back({p + "_yard_patrol", SpotKind::Route, {{x - 8, 0, 12}, {x + 24.5f, 0, 12}, {x + 24.5f, 0, 38}, {x - 8, 0, 38}}, 0});
            // The loop runs outside the walls: between the trucks and the west wall, then south of
            // the tents, then east of the compound. Moving any of those can block it.
            s.push_back({p + "_perimeter_patrol", SpotKind::Route, {{x - 21, 0, -4}, {x - 21, 0, 58}, {x + 39, 0, 58}, {x + 39, 0, -4}}, 0});
        }
        return s;
    }();
    return spots;
}

} // namespace maps
