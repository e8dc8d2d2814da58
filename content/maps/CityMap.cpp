/*
 * Builds a few city blocks along a north-south avenue, with a plaza at the north end, and lists
 * the named places in it. BuildCity first lays one colliding slab with thin ground sheets over it,
 * then fills rectangles with buildings through Block, and finally adds distant towers, boundary
 * walls, street furniture and cars. Variation comes from seeds and loop counters, not random
 * numbers, so each build gives the same city. CitySpots returns hand-placed coordinates that
 * depend on those same literals, so moving a building, car or barrier may mean moving a spot too.
 */
#include "content/maps/CityMap.h"

#include <cmath>

#include "content/maps/MapPalette.h"
#include "content/maps/MapPieces.h"
#include "content/maps/shapes/BevelBox.h"
#include "content/maps/shapes/Cylinder.h"
#include "content/maps/shapes/Heightfield.h"

namespace maps {

using platform::Color;
using platform::Object;
using platform::SurfaceKind;

namespace {

// The unnamed namespace keeps this struct apart from the Looks of the other map, so the two may
// differ freely. BuildCity creates a single instance and the helpers only read it.
struct Looks {
    std::shared_ptr<platform::Material> asphalt = Look(SurfaceKind::Asphalt, Color::White(), 8);
    std::shared_ptr<platform::Material> pavement = Look(SurfaceKind::Concrete, Color(0.78f, 0.77f, 0.74f), 3);
    std::shared_ptr<platform::Material> plaza = Look(SurfaceKind::Concrete, Color(0.86f, 0.80f, 0.70f), 2);
    std::shared_ptr<platform::Material> brick = Look(SurfaceKind::Brick, Color::White(), 3);
    std::shared_ptr<platform::Material> darkBrick = Look(SurfaceKind::Brick, Color(0.70f, 0.66f, 0.66f), 3);
    std::shared_ptr<platform::Material> concrete = Look(SurfaceKind::Concrete, Color(0.80f, 0.80f, 0.80f), 4);
    std::shared_ptr<platform::Material> plasterCream = Look(SurfaceKind::Plaster, Color(0.90f, 0.84f, 0.70f), 4);
    std::shared_ptr<platform::Material> plasterGrey = Look(SurfaceKind::Plaster, Color(0.68f, 0.70f, 0.72f), 4);
    std::shared_ptr<platform::Material> trim = Look(SurfaceKind::Concrete, Color(0.92f, 0.92f, 0.90f), 2);
    std::shared_ptr<platform::Material> roof = Look(SurfaceKind::Concrete, Color(0.45f, 0.45f, 0.46f), 4);
    std::shared_ptr<platform::Material> floor = Look(SurfaceKind::Wood, Color(0.8f, 0.75f, 0.7f), 2);
    std::shared_ptr<platform::Material> window = Paint(Color(0.18f, 0.24f, 0.30f), Color(0.03f, 0.04f, 0.05f));
    std::shared_ptr<platform::Material> litWindow = Paint(Color(0.30f, 0.28f, 0.20f), Color(0.45f, 0.40f, 0.25f));
    std::shared_ptr<platform::Material> line = Paint(Color(0.92f, 0.90f, 0.80f));
    std::shared_ptr<platform::Material> metal = Look(SurfaceKind::PaintedMetal, Color(0.30f, 0.32f, 0.34f), 2);
    std::shared_ptr<platform::Material> stripe = Look(SurfaceKind::PaintedMetal, Color(0.85f, 0.55f, 0.12f), 1);
    std::shared_ptr<platform::Material> grass = Paint(Color(0.30f, 0.42f, 0.20f));
    std::shared_ptr<platform::Material> stone = Look(SurfaceKind::Concrete, Color(0.70f, 0.68f, 0.64f), 2);
};

// lo and hi are the x and z corners of the rectangle, with z held in the vec2's y. The seed picks
// colours, heights and lit windows, so changing it restyles the block without moving its
// buildings. This free function is separate from b.Block, which adds a single box.
void Block(MapBuilder& b, Object& g, const Looks& l, glm::vec2 lo, glm::vec2 hi, int seed, bool openFront, float frontYaw) {
    // A block: a pavement rim, then two to three buildings of different heights side by side.
    const glm::vec2 size = hi - lo;
    // Buildings are lined up along the longer side, and a square block counts as running along z.
    const bool alongZ = size.y >= size.x;
    // A side over 40 gives three buildings, otherwise two. The 30 by 72 blocks are cut into three
    // slices of 24 along z, the 28 by 36 one into two of 18.
    const int count = size.y > 40 || size.x > 40 ? 3 : 2;
    const std::shared_ptr<platform::Material>* walls[4] = {&l.brick, &l.plasterCream, &l.darkBrick, &l.plasterGrey};
    for (int i = 0; i < count; ++i) {
        float t0 = static_cast<float>(i) / count, t1 = static_cast<float>(i + 1) / count;
        glm::vec2 a = alongZ ? glm::vec2(lo.x, lo.y + size.y * t0) : glm::vec2(lo.x + size.x * t0, lo.y);
        glm::vec2 c = alongZ ? glm::vec2(hi.x, lo.y + size.y * t1) : glm::vec2(lo.x + size.x * t1, hi.y);
        // Stepping i by one moves k by 3 modulo 4, so neighbours in a block never share a wall
        // material.
        const int k = (seed * 7 + i * 3) % 4;
        // Gives 2 to 6 floors. One step of i adds 7, which is 2 modulo 5, so neighbours never have
        // equal height: seed 1 gives 2 floors and then 4.
        const int floors = 2 + (seed * 5 + i * 7) % 5;
        BuildingPlan plan;
        plan.base = glm::vec3((a.x + c.x) * 0.5f, 0, (a.y + c.y) * 0.5f);
        // Trims 0.15 from every side of the slice, leaving a 0.3 gap between neighbours so their
        // walls do not share a plane.
        glm::vec2 sz = c - a - glm::vec2(0.3f);
        plan.yaw = frontYaw;
        // plan.size is measured before yaw, so a quarter turn needs x and z swapped to fill the
        // same slice. A 27.7 by 17.7 slice at yaw 90 is passed as 17.7 by 27.7. Only multiples of
        // 90 fit the slice; the threshold of 1 degree just absorbs rounding.
        plan.size = std::abs(std::fmod(frontYaw, 180.0f)) > 1 ? glm::vec3(sz.y, floors * 3.3f + 0.2f, sz.x) : glm::vec3(sz.x, floors * 3.3f + 0.2f, sz.y);
        plan.storey = 3.3f;
        // At most one building per block can be entered. count / 2 is 1 for both two and three
        // buildings, so it is the second one, which is the middle of three.
        plan.open = openFront && i == count / 2;
        plan.doorWidth = 2.2f;
        BuildingLook look{*walls[k], l.trim, l.roof, l.floor, (seed + i) % 3 == 0 ? l.litWindow : l.window};
        Building(b, g, plan, look);
    }
}

void StreetLight(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float yaw) {
    b.Block(g, at, {0.18f, 6.0f, 0.18f}, yaw, l.metal, Solid::Obstacle, 0.02f);
    // The arm is 1.6 long and centred 0.8 out, so it begins at the pole and reaches along local
    // +Z. The lamp head below is placed relative to the arm, 1.5 from the pole in total.
    glm::mat4 arm = At(at + glm::vec3(0, 5.9f, 0), yaw) * glm::translate(glm::mat4(1), {0, 0, 0.8f});
    b.Decor(g, shapes::BevelBox({0.12f, 0.12f, 1.6f}), arm, l.metal);
    b.Decor(g, shapes::BevelBox({0.35f, 0.12f, 0.6f}, 0.03f), arm * glm::translate(glm::mat4(1), {0, -0.12f, 0.7f}),
            Paint(Color(0.9f, 0.85f, 0.6f), Color(0.6f, 0.55f, 0.35f)));
}

// A barrier is 3 long along local Z, so yaw 90 lays it across the avenue. The two solid boxes
// stack to 0.9 high.
void JerseyBarrier(MapBuilder& b, Object& g, const Looks& l, glm::vec3 at, float yaw) {
    b.Block(g, at, {0.6f, 0.3f, 3.0f}, yaw, l.concrete, Solid::Obstacle, 0.05f);
    b.Block(g, at + glm::vec3(0, 0.3f, 0), {0.3f, 0.6f, 3.0f}, yaw, l.concrete, Solid::Obstacle, 0.05f);
    // The stripe is 0.02 wider and longer than the concrete behind it, so it stands 0.01 proud on
    // each face and does not flicker against it. It is drawn only.
    b.Block(g, at + glm::vec3(0, 0.62f, 0), {0.32f, 0.12f, 3.02f}, yaw, l.stripe, Solid::None, 0.0f);
}

} // namespace

void BuildCity(MapBuilder& b) {
    Looks l;
    Object& g = b.root().CreateChild("Streets");
    // One slab under the city collides; the ground drawn on it does not.
    b.Collider(g, {0, -0.5f, 25}, {180, 1, 190}, 0, Solid::Walkable);
    // Avenue x -10..10 (road -6..6), cross streets at z -30 and z 58 (road 12 wide), alleys at x +-43.
    FlatGround(b, g, {-6, -70}, {6, 120}, l.asphalt);
    // This cross street is laid in two halves that stop at x -6 and 6, because the avenue sheet
    // already covers the crossing.
    FlatGround(b, g, {-90, -36}, {-6, -24}, l.asphalt);
    FlatGround(b, g, {6, -36}, {90, -24}, l.asphalt);
    FlatGround(b, g, {-10, -70}, {-6, -36}, l.pavement);
    FlatGround(b, g, {6, -70}, {10, -36}, l.pavement);
    FlatGround(b, g, {-10, -24}, {-6, 52}, l.pavement);
    FlatGround(b, g, {6, -24}, {10, 52}, l.pavement);
    FlatGround(b, g, {-90, -70}, {-10, -36}, l.pavement);
    FlatGround(b, g, {10, -70}, {90, -36}, l.pavement);
    FlatGround(b, g, {-90, -24}, {-10, 52}, l.pavement);
    FlatGround(b, g, {10, -24}, {90, 52}, l.pavement);
    FlatGround(b, g, {-90, 52}, {-6, 64}, l.asphalt);
    FlatGround(b, g, {6, 52}, {90, 64}, l.asphalt);
    FlatGround(b, g, {-6, 52}, {6, 64}, l.asphalt);
    // The plaza north of the cross street.
    FlatGround(b, g, {-90, 64}, {-6, 120}, l.plaza);
    FlatGround(b, g, {6, 64}, {90, 120}, l.plaza);
    // Lane markings.
    for (float z = -66; z < 118; z += 6)
        if (z < 52 || z > 64) b.Block(g, {0, 0.0f, z}, {0.15f, 0.015f, 3.0f}, 0, l.line, Solid::None, 0);
    // Three bars end at z 51.75, just short of the cross street at 52. Being drawn only, their
    // 0.015 thickness is nothing to trip on.
    for (float x : {-4.0f, 0.0f, 4.0f}) b.Block(g, {x, 0, 50.5f}, {1.2f, 0.015f, 2.5f}, 0, l.line, Solid::None, 0);

    // Blocks east and west of the avenue, with alleys between their buildings.
    Block(b, g, l, {12, -22}, {40, 14}, 1, true, 90);
    // (a side street from z 14 to 29 between the avenue's first blocks)
    Block(b, g, l, {12, 29}, {40, 50}, 2, false, 90);
    Block(b, g, l, {-40, -22}, {-13, 14}, 3, false, -90);
    // The enterable building here is the half nearer the avenue, x -26.5 to -13. The
    // west_ground_floor spot lies in it, so changing these corners or the seed's open flag affects
    // that spot.
    Block(b, g, l, {-40, 29}, {-13, 50}, 4, true, -90);
    // The outer blocks begin at x 46 and -46 while the inner ones end at 40 and -40. The 6 wide
    // strips between them are the alleys, with their middle at 43, the x used by the alley post
    // and the block loop.
    Block(b, g, l, {46, -22}, {76, 50}, 5, false, 90);
    Block(b, g, l, {-76, -22}, {-46, 50}, 6, false, -90);
    Block(b, g, l, {12, -68}, {40, -38}, 7, true, 90);
    Block(b, g, l, {-40, -68}, {-12, -38}, 8, false, -90);
    Block(b, g, l, {46, -68}, {76, -38}, 9, false, 0);
    Block(b, g, l, {-76, -68}, {-46, -38}, 10, false, 0);
    // North of the plaza, a row of tall blocks closes the view.
    Block(b, g, l, {-60, 102}, {-8, 118}, 11, false, 0);
    Block(b, g, l, {8, 102}, {60, 118}, 12, true, 0);
    // A two-storey pavilion on the plaza, stairs up its south side to the roof terrace.
    BuildingPlan low;
    low.base = {37, 0, 84};
    low.size = {14, 6.8f, 12};
    low.storey = 3.3f;
    // No parapet, so the stairs can lead straight onto the roof.
    low.parapet = 0;
    low.open = true;
    low.doorWidth = 2.4f;
    Building(b, g, low, {l.plasterCream, l.trim, l.roof, l.floor, l.litWindow});
    // The flight starts 11.6 south of the pavilion's wall at z 78 and rises 6.8 to its roof. Both
    // numbers repeat the plan above, so a change of height or position must be made here and in
    // roof_post.
    Stairway(b, g, {41.5f, 0, 78.0f - 11.6f}, 0, 2.4f, 6.8f, 11.6f, l.concrete);

    // Far towers past the edges of the play area, only to look at.
    for (int i = 0; i < 14; ++i) {
        // fmod spreads heights over 30 to just under 70 without random numbers. For i = 3, 51
        // wraps to 11, giving a tower 41 high at x -81.
        float x = -150 + i * 23.0f, h = 30 + std::fmod(i * 17.0f, 40.0f);
        b.Block(g, {x, 0, 160 + std::fmod(i * 11.0f, 20.0f)}, {18, h, 18}, 0, i % 2 ? l.concrete : l.plasterGrey, Solid::None, 0);
        b.Block(g, {x + 10, 0, -120 - std::fmod(i * 13.0f, 20.0f)}, {18, h * 0.8f, 18}, 0, i % 2 ? l.plasterGrey : l.concrete, Solid::None, 0);
    }
    for (int i = 0; i < 10; ++i) {
        float z = -90 + i * 25.0f, h = 28 + std::fmod(i * 19.0f, 36.0f);
        b.Block(g, {-125, 0, z}, {18, h, 20}, 0, l.concrete, Solid::None, 0);
        b.Block(g, {125, 0, z}, {18, h, 20}, 0, l.plasterGrey, Solid::None, 0);
    }
    // Invisible walls at the ends of the streets.
    for (float x : {-88.0f, 88.0f}) b.Collider(g, {x, 5, 25}, {1, 10, 190}, 0, Solid::Obstacle);
    for (float z : {-69.0f, 119.0f}) b.Collider(g, {0, 5, z}, {180, 10, 1}, 0, Solid::Obstacle);

    // The plaza: a statue on a plinth, planters and benches.
    b.Block(g, {0, 0, 84}, {6, 1.2f, 6}, 0, l.stone, Solid::Obstacle, 0.1f);
    b.Block(g, {0, 1.2f, 84}, {2, 2.4f, 2}, 0, l.stone, Solid::Obstacle, 0.1f);
    b.Piece(g, shapes::Cylinder(0.6f, 2.6f, 10, 0.35f), At({0, 3.6f, 84}), Look(SurfaceKind::RustedMetal, Color(0.5f, 0.7f, 0.6f), 2), Solid::Obstacle);
    for (float x : {-22.0f, 22.0f})
        for (float z : {74.0f, 94.0f}) {
            b.Block(g, {x, 0, z}, {4, 0.6f, 4}, 0, l.stone, Solid::Obstacle, 0.08f);
            b.Block(g, {x, 0.6f, z}, {3.6f, 0.05f, 3.6f}, 0, l.grass, Solid::None, 0);
            // The palm starts at 0.6, the top of the stone box, so its foot sits inside the 0.05
            // layer of grass. x + z only gives each palm a different turn.
            b.Place(g, PalmProp(), At({x, 0.6f, z}, x + z));
        }
    for (float x : {-12.0f, 12.0f}) b.Block(g, {x, 0, 84}, {0.6f, 0.45f, 2.4f}, 0, l.floor, Solid::Obstacle, 0.04f);

    // Parked cars along the avenue's kerbs and the cross street.
    const glm::vec3 cars[] = {{-8.8f, 0, -26.5f}, {-8.8f, 0, 46}, {8.8f, 0, -3}, {8.8f, 0, 47}, {-8.8f, 0, -40}, {8.8f, 0, -14},
                              {-8.8f, 0, -18}, {20, 0, -27}, {32, 0, -33}, {-26, 0, -27}, {-58, 0, 61}, {40, 0, 55}};
    for (std::size_t i = 0; i < std::size(cars); ++i) {
        // The kerb cars are recognised by their exact x. The comparison works because both sides
        // use the same literal 8.8f; changing the x in the table alone would turn those cars to 90
        // degrees. Odd and even entries face opposite ways, and up to 4 degrees are added so the
        // parking looks uneven: entry 7 at x 20 gets 90 + 2 = 92.
        float yaw = cars[i].x == 8.8f || cars[i].x == -8.8f ? (i % 2 ? 0.0f : 180.0f) : 90.0f;
        b.Place(g, CarProp(static_cast<int>(i % 4)), At(cars[i], yaw + (i % 3) * 2.0f));
    }
    // A police checkpoint: barriers half across the avenue behind the start, and across the cross street.
    JerseyBarrier(b, g, l, {-5.5f, 0, -6}, 90);
    JerseyBarrier(b, g, l, {5.5f, 0, -6}, 90);
    JerseyBarrier(b, g, l, {-3.0f, 0, 56}, 75);
    JerseyBarrier(b, g, l, {3.5f, 0, 60}, 100);
    JerseyBarrier(b, g, l, {-20, 0, -30}, 0);
    JerseyBarrier(b, g, l, {22, 0, 58}, 0);
    for (float z = -60; z < 50; z += 14) {
        StreetLight(b, g, l, {-9.4f, 0, z}, 90);
        // The east row is shifted by 7, half the spacing of 14, so the lights alternate from side
        // to side.
        StreetLight(b, g, l, {9.4f, 0, z + 7}, -90);
    }
    // Bins and crates in the alleys.
    for (int i = 0; i < 6; ++i) {
        // Crates alternate between two x positions 1.2 apart and turn by 17 degrees each, so the
        // row does not look lined up.
        b.Place(g, CrateProp(), At({43.0f + (i % 2) * 1.2f, 0, -10.0f + i * 9.0f}, i * 17.0f));
        b.Place(g, DrumProp(2), At({-43.5f, 0, -12.0f + i * 10.0f}, i * 31.0f));
    }
}

// Many spots follow from the layout by simple sums. east_ground_floor is the centre of the first
// block's second building: x (12 + 40) / 2 = 26 and z (-4 + 14) / 2 = 5. side_street_post is
// midway between the blocks ending at z 14 and starting at 29, at 21.5.
const std::vector<MapSpot>& CitySpots() {
    // The table is created once, on the first call, and lives until the program ends, so returning
    // it by reference is valid.
    static const std::vector<MapSpot> spots = {
        {"avenue_start", SpotKind::PlayerStart, {{0, 0, -2}}, 0},
        {"south_checkpoint_start", SpotKind::PlayerStart, {{0, 0, -50}}, 0},
        {"plaza_start", SpotKind::PlayerStart, {{-30, 0, 80}}, 180},
        {"avenue_crossing_post", SpotKind::Post, {{0, 0, 48}}, 180},
        {"east_door_post", SpotKind::Post, {{10.8f, 0, 5}}, -90},
        {"west_door_post", SpotKind::Post, {{-11.6f, 0, 39.5f}}, 90},
        {"roof_post", SpotKind::Post, {{38, 6.92f, 86}}, 180},
        {"statue_post", SpotKind::Post, {{0, 0, 79}}, 180},
        {"east_alley_post", SpotKind::Post, {{43, 0, 20}}, 180},
        {"east_ground_floor", SpotKind::ObjectiveSite, {{26, 0.08f, 5}}, 90},
        {"west_ground_floor", SpotKind::ObjectiveSite, {{-19.5f, 0.08f, 39.5f}}, -90},
        {"pavilion_ground_floor", SpotKind::ObjectiveSite, {{37, 0.08f, 84}}, 0},
        {"plaza_statue", SpotKind::ObjectiveSite, {{0, 0, 79.5f}}, 0},
        {"cross_street_escape", SpotKind::ObjectiveSite, {{70, 0, -30}}, 90},
        {"car_cover_west", SpotKind::Cover, {{-7.2f, 0, 46}}, 0},
        {"car_cover_east", SpotKind::Cover, {{7.2f, 0, -3}}, 0},
        {"side_street_post", SpotKind::Post, {{26, 0, 21.5f}}, -90},
        // On the west pavement against the block's wall, where a crate stack stands to be climbed.
        {"pavement_ledge", SpotKind::ObjectiveSite, {{-10.5f, 0, 3}}, -90},
        {"barrier_cover", SpotKind::Cover, {{-5.5f, 0, -7.4f}}, 0},
        {"avenue_patrol", SpotKind::Route, {{-4, 0, -20}, {-4, 0, 50}, {4, 0, 50}, {4, 0, -20}}, 0},
        {"block_loop", SpotKind::Route, {{10.5f, 0, -28}, {43, 0, -28}, {43, 0, 56}, {10.5f, 0, 56}}, 0},
        {"plaza_patrol", SpotKind::Route, {{-30, 0, 70}, {30, 0, 70}, {30, 0, 98}, {-30, 0, 98}}, 0},
    };
    return spots;
}

} // namespace maps
