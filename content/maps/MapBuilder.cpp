/*
 * Gathers a map's geometry per group object and turns it into scene objects in two stages.
 * Colliders are created as soon as a solid thing is added, under a holder child chosen by its
 * Solid value, while geometry and prop placements only pile up in the group's record. Finish then
 * makes a child for each merged mesh and each distinct prop mesh. Groups are held by plain
 * pointer, so they have to stay alive until Finish has run, and geometry added after it stays
 * undrawn.
 */
#include "content/maps/MapBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/maps/shapes/BevelBox.h"
#include "platform/nav/NavGeometryMark.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"

namespace maps {

using platform::Object;

glm::mat4 At(glm::vec3 position, float yawDegrees) {
    // The turn happens about the origin before the move, so position is where the mesh's own
    // origin lands whatever the yaw.
    return glm::rotate(glm::translate(glm::mat4(1), position), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

glm::mat4 At(glm::vec3 position, float yawDegrees, glm::vec3 scale) { return glm::scale(At(position, yawDegrees), scale); }

Prop MakeProp(std::string name, std::vector<std::pair<shapes::ShapeMesh, std::shared_ptr<platform::Material>>> parts, Solid solid) {
    Prop p;
    p.name = std::move(name);
    p.solid = solid;
    // An inverted box, so the first mesh's bounds replace it. If every mesh is empty it stays
    // inverted, and the check on parts below keeps it out of the collider.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (auto& [mesh, look] : parts) {
        if (mesh.Empty()) continue;
        // Bounds have to be read before the vertices are moved out of the mesh.
        lo = glm::min(lo, mesh.BoundsMin());
        hi = glm::max(hi, mesh.BoundsMax());
        p.parts.push_back({std::make_shared<platform::Mesh>(std::move(mesh.vertices), std::move(mesh.indices), p.name), look});
    }
    if (solid != Solid::None && !p.parts.empty()) {
        p.colliderCentre = (lo + hi) * 0.5f;
        p.colliderSize = hi - lo;
    }
    return p;
}

MapBuilder::MapBuilder(platform::Scene& scene, Object& root) : scene_(scene), root_(root) {}

MapBuilder::Group& MapBuilder::GroupOf(Object& group) {
    auto [it, added] = groups_.try_emplace(&group);
    // groups_ is sorted by address, so order_ records the order of first use for Finish to follow.
    if (added) order_.push_back(&group);
    return it->second;
}

Object& MapBuilder::Holder(Object& group, Solid solid) {
    Group& g = GroupOf(group);
    if (solid == Solid::Scenery) {
        if (!g.scenery) g.scenery = &group.CreateChild("Scenery");
        return *g.scenery;
    }
    // A reference to the pointer, so the holder made below is remembered and later colliders reuse
    // it. Solid::None would land among the obstacles here; both callers return before that.
    Object*& holder = solid == Solid::Walkable ? g.walkable : g.obstacles;
    if (!holder) {
        holder = &group.CreateChild(solid == Solid::Walkable ? "Walkable" : "Obstacles");
        holder->AddComponent<platform::NavGeometryMark>().area =
            solid == Solid::Walkable ? platform::NavArea::Walkable : platform::NavArea::Obstacle;
    }
    return *holder;
}

void MapBuilder::Collider(Object& group, glm::vec3 centre, glm::vec3 size, float yaw, Solid solid, float pitch) {
    if (solid == Solid::None) return;
    Object& o = Holder(group, solid).CreateChild("Solid");
    o.transform().SetPosition(centre);
    // The pitch is applied first and the yaw after it, so the pitch axis turns with the box.
    o.transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
    // A size of (-1, 0, 2) becomes (1, 0.02, 2), so a flat or negative box still has volume.
    o.AddComponent<platform::BoxCollider>().size = glm::max(glm::abs(size), glm::vec3(0.02f));
    ++colliders_;
}

void MapBuilder::Piece(Object& group, const shapes::ShapeMesh& mesh, const glm::mat4& place,
                       const std::shared_ptr<platform::Material>& look, Solid solid) {
    if (mesh.Empty()) return;
    ++pieces_;
    GroupOf(group).batch.Add(look, mesh.vertices, mesh.indices, place);
    if (solid == Solid::None) return;
    // The collider is the piece's own bounding box, placed with it (yaw only: map pieces stand upright).
    const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    const glm::vec3 centre = glm::vec3(place * glm::vec4((lo + hi) * 0.5f, 1));
    // For At({4, 0, 2}, 90, {2, 1, 1}) the first column is (0, 0, -2): its length gives back the X
    // scale 2, and atan2(2, 0) below gives back the yaw of 90. This relies on positive scales.
    const glm::vec3 scale(glm::length(glm::vec3(place[0])), glm::length(glm::vec3(place[1])), glm::length(glm::vec3(place[2])));
    const float yaw = glm::degrees(std::atan2(place[0][2] * -1.0f, place[0][0]));
    Collider(group, centre, (hi - lo) * scale, yaw, solid);
}

void MapBuilder::Surface(Object& group, const shapes::ShapeMesh& mesh, const glm::mat4& place,
                         const std::shared_ptr<platform::Material>& look, Solid solid) {
    if (mesh.Empty()) return;
    ++pieces_;
    GroupOf(group).surfaces.Add(look, mesh.vertices, mesh.indices, place);
    if (solid == Solid::None) return;
    const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    const glm::vec3 centre = glm::vec3(place * glm::vec4((lo + hi) * 0.5f, 1));
    const float yaw = glm::degrees(std::atan2(-place[0][2], place[0][0]));
    // A flat mesh has no height, so its box gets 0.05, half of it above the surface.
    Collider(group, centre, glm::max(hi - lo, glm::vec3(0.05f)), yaw, solid);
}

void MapBuilder::Block(Object& group, glm::vec3 base, glm::vec3 size, float yaw,
                       const std::shared_ptr<platform::Material>& look, Solid solid, float bevel) {
    // The box is centred on its own origin, so it is raised by half its height: a block 1.1 high
    // on base y 0 has its centre at 0.55.
    Piece(group, shapes::BevelBox(size, bevel), At(base + glm::vec3(0, size.y * 0.5f, 0), yaw), look, solid);
}

void MapBuilder::Ground(Object& group, const shapes::ShapeMesh& mesh, const std::shared_ptr<platform::Material>& look,
                        Solid solid) {
    if (mesh.Empty()) return;
    // The mesh is taken to be in its final position already, hence the identity here and no
    // transform set on the Terrain object.
    GroupOf(group).surfaces.Add(look, mesh.vertices, mesh.indices, glm::mat4(1));
    auto data = std::make_shared<platform::TriangleMeshData>();
    data->vertices.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices) data->vertices.push_back(v.position);
    data->indices = mesh.indices;
    if (solid == Solid::None) return;
    Object& o = Holder(group, solid).CreateChild("Terrain");
    o.AddComponent<platform::MeshCollider>().mesh = std::move(data);
    ++colliders_;
}

void MapBuilder::Place(Object& group, const Prop& prop, const glm::mat4& place) {
    Group& g = GroupOf(group);
    ++pieces_;
    for (const PropPart& part : prop.parts) {
        // Copies are grouped by mesh address: placing the same Prop again extends one list, while
        // a second MakeProp with equal shapes starts another. The kept part shares ownership of
        // the mesh, so the key stays valid even if the Prop goes away first.
        auto& [kept, list] = g.instances[part.mesh.get()];
        kept = part;
        list.push_back(place);
    }
    if (prop.solid == Solid::None || prop.colliderSize == glm::vec3(0)) return;
    const glm::vec3 centre = glm::vec3(place * glm::vec4(prop.colliderCentre, 1));
    const glm::vec3 scale(glm::length(glm::vec3(place[0])), glm::length(glm::vec3(place[1])), glm::length(glm::vec3(place[2])));
    const float yaw = glm::degrees(std::atan2(-place[0][2], place[0][0]));
    Collider(group, centre, prop.colliderSize * scale, yaw, prop.solid);
}

void MapBuilder::Finish() {
    for (Object* group : order_) {
        Group& g = groups_[group];
        // The counter runs on through the surfaces, so two batches and one surface become Batch0,
        // Batch1 and Surface2.
        int n = 0;
        for (auto& merged : g.batch.Take()) {
            Object& o = group->CreateChild("Batch" + std::to_string(n++));
            o.AddComponent<platform::MeshFilter>().mesh = merged.mesh;
            o.AddComponent<platform::MeshRenderer>().sharedMaterial = merged.material;
            ++renderers_;
        }
        for (auto& merged : g.surfaces.Take()) {
            Object& o = group->CreateChild("Surface" + std::to_string(n++));
            o.AddComponent<platform::MeshFilter>().mesh = merged.mesh;
            auto& r = o.AddComponent<platform::MeshRenderer>();
            r.sharedMaterial = merged.material;
            r.castShadows = false;
            r.drawOrder = 1;
            ++renderers_;
        }
        // A prop of three parts placed ten times in a group gives three renderers with ten
        // instances each.
        for (auto& [mesh, entry] : g.instances) {
            auto& [part, list] = entry;
            Object& o = group->CreateChild("Props_" + part.mesh->Name());
            auto& inst = o.AddComponent<platform::MeshInstances>();
            inst.mesh = part.mesh;
            inst.sharedMaterial = part.material;
            inst.instances = std::move(list);
            ++renderers_;
        }
        // The lists have been moved from, so their entries are dropped and cannot be turned into
        // renderers again.
        g.instances.clear();
    }
}

} // namespace maps
