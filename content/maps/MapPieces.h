#pragma once
// Pieces several maps are built from: stair flights, buildings with an open ground floor,
// flat roofs with parapets, sandbag posts, low-poly props.
#include "content/maps/MapBuilder.h"

namespace maps {

// A solid flight of steps from `foot` (centre of its bottom front edge) climbing `rise` over
// `run` along the yaw direction; it walks as a ramp (player and navmesh).
void Stairway(MapBuilder& b, platform::Object& g, glm::vec3 foot, float yaw, float width, float rise, float run,
              const std::shared_ptr<platform::Material>& look);

// Flat ground drawn at height y over lo..hi (XZ), as a surface; it does not collide (a slab
// under the map does).
void FlatGround(MapBuilder& b, platform::Object& g, glm::vec2 lo, glm::vec2 hi, const std::shared_ptr<platform::Material>& look,
                float y = 0.0f);

// A rectangular building on the ground, `size` (x width, y height, z depth) centred on `base`
// (ground level), turned by yaw. With `open` the ground floor is a room with a doorway in the
// front (-Z side) and one in the back, `storey` high, its floor walkable; the rest is solid. The
// flat roof is walkable and has a parapet.
struct BuildingLook {
    std::shared_ptr<platform::Material> walls, trim, roof, floor, window;
};
struct BuildingPlan {
    glm::vec3 base{0};
    glm::vec3 size{10, 6, 8};
    float yaw = 0.0f;
    bool open = false;
    float storey = 3.2f;
    float doorWidth = 1.8f;
    float parapet = 0.8f;
    bool windows = true;
    float windowRows = 0.0f; // 0: one row per storey above the ground floor
};
void Building(MapBuilder& b, platform::Object& g, const BuildingPlan& plan, const BuildingLook& look);

// A U of sandbags (open side toward -Z before yaw), waist high.
void SandbagPost(MapBuilder& b, platform::Object& g, const Prop& sandbag, glm::vec3 centre, float yaw, float width = 3.0f);

// Props shared by the maps, made once.
const Prop& DrumProp(int colour); // 0 green, 1 red, 2 blue
const Prop& SandbagProp();
const Prop& CrateProp();
const Prop& RockProp(int variant); // 0..2
const Prop& PalmProp();
const Prop& ShrubProp();  // a dry desert bush, not in the way
const Prop& CarProp(int colour);   // 0..3

} // namespace maps
