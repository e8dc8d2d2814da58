/*
 * Composes larger map pieces and shared props out of simple shapes. Stairs, buildings and sandbag
 * posts are laid out in a local frame, turned by yaw and handed to MapBuilder, with a choice for
 * each part of whether it collides and how the navmesh sees it. The drawn shape and the collider
 * can differ, as with stairs. The prop functions build their meshes and materials once, in local
 * statics, and return references, so MapBuilder::Place can gather repeated copies into the same
 * instance lists.
 */
#include "content/maps/MapPieces.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/maps/MapPalette.h"
#include "content/maps/shapes/BevelBox.h"
#include "content/maps/shapes/Cylinder.h"
#include "content/maps/shapes/Dome.h"
#include "content/maps/shapes/Heightfield.h"
#include "content/maps/shapes/Prism.h"
#include "content/maps/shapes/Stairs.h"

namespace maps {

using platform::Color;
using platform::Object;
using platform::SurfaceKind;

namespace {
// The same turn as At's, without the move: yaw 90 takes (0, 0, 1) to (1, 0, 0). The two have to
// agree, or parts would spin one way and shift the other.
glm::vec3 Turn(glm::vec3 v, float yaw) {
    const float a = glm::radians(yaw), c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
// Bakes the placement into the vertices, so the bounds MakeProp reads, and the collider made from
// them, move along with it.
shapes::ShapeMesh Placed(const shapes::ShapeMesh& m, const glm::mat4& at) {
    shapes::ShapeMesh out;
    out.Append(m, at);
    return out;
}
} // namespace

void FlatGround(MapBuilder& b, Object& g, glm::vec2 lo, glm::vec2 hi, const std::shared_ptr<platform::Material>& look, float y) {
    b.Surface(g, shapes::Heightfield(lo, hi, {1, 1}, [y](float, float) { return y; }), glm::mat4(1), look);
}

void Stairway(MapBuilder& b, Object& g, glm::vec3 foot, float yaw, float width, float rise, float run,
              const std::shared_ptr<platform::Material>& look) {
    // Steps come out near 0.2 high: a rise of 3.2 gives 16, and a very low rise still gets one.
    const int steps = std::max(1, static_cast<int>(std::round(rise / 0.2f)));
    b.Decor(g, shapes::Stairs(width, rise, run, steps), At(foot, yaw), look);
    // The walking surface: a slab along the steps' nosing line, its top through the step edges.
    const float slope = std::atan2(rise, run), length = std::sqrt(rise * rise + run * run), thick = 0.3f;
    glm::vec3 mid = foot + Turn({0, rise * 0.5f, run * 0.5f}, yaw);
    // With rise 3 and run 4 the slope line's middle is (0, 1.5, 2) from the foot before yaw. Going
    // back 0.15 along the normal (0, 0.8, -0.6) puts the centre at (0, 1.38, 2.09), so that the
    // slab's top face, not its middle, lies on the line.
    mid -= Turn(glm::vec3(0, std::cos(slope), -std::sin(slope)) * (thick * 0.5f), yaw);
    // A positive pitch about X would lower the +Z end, so the slope is negated to make the slab
    // climb.
    b.Collider(g, mid, {width, thick, length}, yaw, Solid::Walkable, -glm::degrees(slope));
    // The solid under the high end keeps the navmesh from routing beneath the flight; it stays
    // clear of the walking slab.
    b.Collider(g, foot + Turn({0, rise * 0.22f, run * 0.78f}, yaw), {width * 0.9f, rise * 0.44f, run * 0.44f}, yaw, Solid::Obstacle);
}

void Building(MapBuilder& b, Object& g, const BuildingPlan& s, const BuildingLook& look) {
    const glm::vec3 h = s.size * 0.5f;
    const float wall = 0.35f, yaw = s.yaw;
    auto place = [&](glm::vec3 local) { return s.base + Turn(local, yaw); };
    // localBase is the middle of the block's bottom face in the building's own frame. Offset and
    // box get the same yaw, so the parts stay joined when the building turns.
    auto block = [&](glm::vec3 localBase, glm::vec3 size, const std::shared_ptr<platform::Material>& m, Solid solid) {
        b.Block(g, place(localBase), size, yaw, m, solid, 0.03f);
    };
    float solidFrom = 0;
    if (s.open) {
        const float st = s.storey;
        // Side and back walls of the room, the front split by the doorway.
        block({-h.x + wall * 0.5f, 0, 0}, {wall, st, s.size.z}, look.walls, Solid::Obstacle);
        block({h.x - wall * 0.5f, 0, 0}, {wall, st, s.size.z}, look.walls, Solid::Obstacle);
        for (float zSide : {-1.0f, 1.0f}) {
            const float door = s.doorWidth, z = zSide * (h.z - wall * 0.5f);
            // The wall left between the door and the inner face of the side wall: width 10 and
            // door 1.8 give 3.75, filling x from 0.9 to 4.65. The building has to be wider than
            // the door plus both walls.
            const float side = (s.size.x - door) * 0.5f - wall;
            block({-(door * 0.5f + side * 0.5f), 0, z}, {side, st, wall}, look.walls, Solid::Obstacle);
            block({door * 0.5f + side * 0.5f, 0, z}, {side, st, wall}, look.walls, Solid::Obstacle);
            // The doorway is 2.3 high whatever the storey, so the storey has to be higher; 3.2
            // leaves a lintel of 0.9.
            block({0, 2.3f, z}, {door, st - 2.3f, wall}, look.walls, Solid::Obstacle); // lintel
        }
        block({0, 0, 0}, {s.size.x - 2 * wall, 0.08f, s.size.z - 2 * wall}, look.floor, Solid::Walkable);
        solidFrom = st;
    }
    // The mass above (or the whole building when it is not entered).
    const float roofY = s.size.y;
    block({0, solidFrom, 0}, {s.size.x, roofY - solidFrom, s.size.z}, look.walls, Solid::Obstacle);
    // Roof: a walkable slab over the whole top (an unwalkable rim would cut the stairs off), a
    // parapet round it.
    block({0, roofY, 0}, {s.size.x, 0.12f, s.size.z}, look.roof, Solid::Walkable);
    // The parapet starts at roofY, as does the roof slab, which is 0.12 thick, so a parapet of 0.8
    // rises 0.68 above the walked surface.
    if (s.parapet > 0) {
        const float p = s.parapet, t = 0.3f;
        block({0, roofY, -h.z + t * 0.5f}, {s.size.x, p, t}, look.trim, Solid::Obstacle);
        block({0, roofY, h.z - t * 0.5f}, {s.size.x, p, t}, look.trim, Solid::Obstacle);
        block({-h.x + t * 0.5f, roofY, 0}, {t, p, s.size.z - 2 * t}, look.trim, Solid::Obstacle);
        block({h.x - t * 0.5f, roofY, 0}, {t, p, s.size.z - 2 * t}, look.trim, Solid::Obstacle);
    }
    // A band of trim at the first floor line.
    if (s.open && roofY > s.storey + 1) block({0, s.storey, 0}, {s.size.x + 0.16f, 0.25f, s.size.z + 0.16f}, look.trim, Solid::None);
    if (!s.windows || !look.window) return;
    // Windows: dark panes standing proud of the walls, on every storey above the ground floor.
    const float first = s.open ? s.storey + 1.0f : 1.2f;
    // y is the bottom of a pane 1.5 tall, so the test keeps at least 0.1 free under the roof. An
    // open building 6 high with storeys of 3.2 gets one row, at 4.2. The storey has to be positive
    // for y to advance.
    for (float y = first; y + 1.6f < roofY; y += s.storey) {
        for (int face = 0; face < 4; ++face) {
            const bool alongX = face < 2;
            const float span = alongX ? s.size.x : s.size.z;
            // Panes are 0.1 thick, so a centre 0.04 outside the wall sinks them 0.01 into it and
            // leaves 0.09 standing out.
            const float out = (alongX ? h.z : h.x) + 0.04f;
            const int count = std::max(1, static_cast<int>(span / 3.2f));
            for (int i = 0; i < count; ++i) {
                // Centres each pane in an equal share of the wall: a span of 10 holds 3, at about
                // -3.33, 0 and 3.33.
                float t = -span * 0.5f + span * (i + 0.5f) / count;
                glm::vec3 local = alongX ? glm::vec3(t, y, face == 0 ? -out : out) : glm::vec3(face == 2 ? -out : out, y, t);
                glm::vec3 size = alongX ? glm::vec3(1.3f, 1.5f, 0.1f) : glm::vec3(0.1f, 1.5f, 1.3f);
                b.Block(g, place(local), size, yaw, look.window, Solid::None, 0.0f);
            }
        }
    }
}

void SandbagPost(MapBuilder& b, Object& g, const Prop& sandbag, glm::vec3 centre, float yaw, float width) {
    // Three courses, staggered, along three sides of a square.
    const float bag = 0.62f;
    const int n = std::max(2, static_cast<int>(width / bag));
    for (int course = 0; course < 3; ++course) {
        const float y = course * 0.26f, shift = (course % 2) * bag * 0.5f;
        for (int i = 0; i < n; ++i) {
            float t = -width * 0.5f + bag * 0.5f + i * bag + shift;
            // The shift of odd courses can push the last bag past the corner. At width 2.5 the
            // fourth bag sits at 0.92, or at 1.23 when shifted; the limit is 1.064, so the shifted
            // one is left out.
            if (t > width * 0.5f - bag * 0.3f) continue;
            b.Place(g, sandbag, At(centre + Turn({t, y, width * 0.5f}, yaw), yaw));
            b.Place(g, sandbag, At(centre + Turn({-width * 0.5f, y, t}, yaw), yaw + 90));
            b.Place(g, sandbag, At(centre + Turn({width * 0.5f, y, t}, yaw), yaw + 90));
        }
    }
}

const Prop& DrumProp(int colour) {
    static const Prop drums[3] = {
        MakeProp("DrumGreen", {{shapes::Cylinder(0.3f, 0.9f, 12), Look(SurfaceKind::PaintedMetal, Color(0.28f, 0.40f, 0.26f), 1.5f)}}),
        MakeProp("DrumRed", {{shapes::Cylinder(0.3f, 0.9f, 12), Look(SurfaceKind::PaintedMetal, Color(0.62f, 0.20f, 0.14f), 1.5f)}}),
        MakeProp("DrumBlue", {{shapes::Cylinder(0.3f, 0.9f, 12), Look(SurfaceKind::PaintedMetal, Color(0.20f, 0.32f, 0.55f), 1.5f)}}),
    };
    return drums[std::clamp(colour, 0, 2)];
}

const Prop& SandbagProp() {
    static const Prop p = MakeProp("Sandbag", {{Placed(shapes::BevelBox({0.6f, 0.26f, 0.36f}, 0.09f), At({0, 0.13f, 0})), Look(SurfaceKind::Fabric, Color(0.74f, 0.65f, 0.47f), 1.0f)}});
    return p;
}

const Prop& CrateProp() {
    static const Prop p = MakeProp("Crate", {{Placed(shapes::BevelBox({1.1f, 1.1f, 1.1f}, 0.05f), At({0, 0.55f, 0})),
                                              Look(SurfaceKind::Wood, Color(0.95f, 0.88f, 0.75f), 1.1f)}});
    return p;
}

const Prop& RockProp(int variant) {
    // The turn is in radians, unlike At's degrees, and follows the scaling, so the rock keeps its
    // proportions and its collider box is fitted round the turned shape.
    auto rock = [](glm::vec3 scale, float turn, int segments) {
        shapes::ShapeMesh m;
        m.Append(shapes::Dome(1.0f, segments, 3), glm::scale(glm::rotate(glm::mat4(1), turn, glm::vec3(0, 1, 0)), scale));
        return m;
    };
    static const Prop rocks[3] = {
        MakeProp("Rock0", {{rock({2.2f, 1.4f, 1.6f}, 0.3f, 7), Look(SurfaceKind::Concrete, Color(0.70f, 0.56f, 0.44f), 3)}}),
        MakeProp("Rock1", {{rock({1.2f, 1.8f, 1.4f}, 1.1f, 6), Look(SurfaceKind::Concrete, Color(0.62f, 0.50f, 0.40f), 3)}}),
        MakeProp("Rock2", {{rock({3.0f, 1.1f, 2.2f}, 2.0f, 8), Look(SurfaceKind::Concrete, Color(0.74f, 0.61f, 0.47f), 3)}}),
    };
    return rocks[std::clamp(variant, 0, 2)];
}

const Prop& PalmProp() {
    auto fronds = [] {
        shapes::ShapeMesh m;
        // The transforms act on a leaf in reverse order: slide 1.6 out, tilt, turn to its place in
        // the circle, lift to the crown. Seven turns of 51.4 degrees make 359.8, so the leaves are
        // evenly spread.
        for (int i = 0; i < 7; ++i) {
            // A drooping leaf: a flat prism tilted down and out.
            glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1), {0, 6.2f, 0}), glm::radians(i * 51.4f), glm::vec3(0, 1, 0));
            at = glm::rotate(at, glm::radians(-28.0f), glm::vec3(1, 0, 0));
            at = glm::translate(at, {0, 0, 1.6f});
            m.Append(shapes::Prism(1.0f, 0.18f, 3.4f), at);
        }
        return m;
    };
    static const Prop p = [&] {
        Prop palm = MakeProp("Palm", {{shapes::Cylinder(0.22f, 6.3f, 7, 0.15f), Look(SurfaceKind::Wood, Color(0.75f, 0.62f, 0.48f), 1.0f)},
                                      {fronds(), Paint(Color(0.26f, 0.45f, 0.18f))}});
        // Only the trunk is in the way; the fronds hang overhead.
        palm.colliderCentre = {0, 3.15f, 0};
        // Replaces the box MakeProp fitted round trunk and fronds together: 0.44 is twice the
        // trunk's radius, and the centre is at half of 6.3.
        palm.colliderSize = {0.44f, 6.3f, 0.44f};
        return palm;
    }();
    return p;
}

const Prop& ShrubProp() {
    static const Prop p = [] {
        shapes::ShapeMesh m;
        m.Append(shapes::Dome(0.7f, 7, 2), glm::scale(glm::mat4(1), {1.0f, 0.7f, 1.0f}));
        m.Append(shapes::Dome(0.45f, 6, 2), glm::scale(glm::translate(glm::mat4(1), {0.5f, 0, 0.3f}), {1.0f, 0.9f, 1.0f}));
        // With Solid::None the collider size stays zero and Place only draws the shrub.
        return MakeProp("Shrub", {{m, Paint(Color(0.46f, 0.44f, 0.26f))}}, Solid::None);
    }();
    return p;
}

const Prop& CarProp(int colour) {
    auto car = [](const char* name, Color paint) {
        shapes::ShapeMesh body, glass, tyres;
        body.Append(shapes::BevelBox({1.8f, 0.7f, 4.2f}, 0.12f), glm::translate(glm::mat4(1), {0, 0.65f, 0}));
        body.Append(shapes::BevelBox({1.6f, 0.55f, 2.2f}, 0.15f), glm::translate(glm::mat4(1), {0, 1.25f, -0.2f}));
        // The glass is 0.04 wider than the cabin but 0.2 shorter, so it shows at the sides and
        // stays inside at front and back.
        glass.Append(shapes::BevelBox({1.64f, 0.4f, 2.0f}, 0.1f), glm::translate(glm::mat4(1), {0, 1.27f, -0.2f}));
        for (float x : {-0.8f, 0.8f})
            for (float z : {-1.35f, 1.35f}) {
                // Lays the cylinder's axis across the car. Its centre is as high as its radius,
                // 0.34, so the tyre touches the ground at y 0.
                glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1), {x - 0.12f, 0.34f, z}), glm::radians(90.0f), glm::vec3(0, 0, 1));
                tyres.Append(shapes::Cylinder(0.34f, 0.24f, 10), at);
            }
        return MakeProp(name, {{body, Look(SurfaceKind::PaintedMetal, paint, 3)},
                               {glass, Paint(Color(0.10f, 0.13f, 0.16f))},
                               {tyres, Paint(Color(0.07f, 0.07f, 0.07f))}});
    };
    static const Prop cars[4] = {car("CarRed", Color(0.62f, 0.12f, 0.10f)), car("CarWhite", Color(0.88f, 0.88f, 0.86f)),
                                 car("CarBlue", Color(0.16f, 0.28f, 0.52f)), car("CarYellow", Color(0.86f, 0.66f, 0.16f))};
    return cars[std::clamp(colour, 0, 3)];
}

} // namespace maps
