#pragma once
// Builds a map's static world into a scene: pieces of geometry go into merged batches per
// material (one set per group, so a group switched off hides its geometry with it), repeated props
// into instanced renderers, and every solid thing gets a static box or mesh collider under a
// navmesh mark: floors, ramps, stairs and roofs walkable, everything else an obstacle.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/maps/shapes/ShapeMesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBatch.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace maps {

// None: drawn only. Walkable, Obstacle: collides and shapes the navmesh. Scenery: collides but is
// left out of the navmesh (the dune field beyond the play area).
enum class Solid { None, Walkable, Obstacle, Scenery };

// Placement helpers: a yaw turn in degrees about +Y (positive turns +Z toward +X).
glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f);
glm::mat4 At(glm::vec3 position, float yawDegrees, glm::vec3 scale);

// One part of a prop: its geometry and look.
struct PropPart {
    std::shared_ptr<platform::Mesh> mesh;
    std::shared_ptr<platform::Material> material;
};

// A prop drawn by instancing: several parts sharing one placement, and the box (in the prop's
// own space) that collides.
struct Prop {
    std::string name;
    std::vector<PropPart> parts;
    glm::vec3 colliderCentre{0}, colliderSize{0}; // size 0: nothing collides
    Solid solid = Solid::Obstacle;
};
Prop MakeProp(std::string name, std::vector<std::pair<shapes::ShapeMesh, std::shared_ptr<platform::Material>>> parts,
              Solid solid = Solid::Obstacle);

class MapBuilder {
public:
    MapBuilder(platform::Scene& scene, platform::Object& root);

    platform::Scene& scene() { return scene_; }
    platform::Object& root() { return root_; }

    // Geometry placed by `place`, drawn merged; with `solid` its placed bounding box collides.
    void Piece(platform::Object& group, const shapes::ShapeMesh& mesh, const glm::mat4& place,
               const std::shared_ptr<platform::Material>& look, Solid solid = Solid::Obstacle);
    // A bevelled box standing on `base` (the centre of its bottom face), turned by yaw.
    void Block(platform::Object& group, glm::vec3 base, glm::vec3 size, float yaw,
               const std::shared_ptr<platform::Material>& look, Solid solid = Solid::Obstacle, float bevel = 0.04f);
    // Drawn only, no collider.
    void Decor(platform::Object& group, const shapes::ShapeMesh& mesh, const glm::mat4& place,
               const std::shared_ptr<platform::Material>& look) {
        Piece(group, mesh, place, look, Solid::None);
    }
    // Ground-like geometry (floors, roads, water): drawn after everything standing on it and
    // casting no shadow; with `solid` its bounding box collides.
    void Surface(platform::Object& group, const shapes::ShapeMesh& mesh, const glm::mat4& place,
                 const std::shared_ptr<platform::Material>& look, Solid solid = Solid::None);
    // Ground that collides as its triangles (dunes, terrain, decks), walkable unless told.
    void Ground(platform::Object& group, const shapes::ShapeMesh& mesh, const std::shared_ptr<platform::Material>& look,
                Solid solid = Solid::Walkable);
    // A collider alone: a box of full `size` centred at `centre`, turned by yaw then pitch (degrees,
    // about the box's own X: a ramp under stairs).
    void Collider(platform::Object& group, glm::vec3 centre, glm::vec3 size, float yaw, Solid solid, float pitch = 0.0f);
    // One more copy of a prop.
    void Place(platform::Object& group, const Prop& prop, const glm::mat4& place);

    // Turns the collected geometry and instances into renderers. Call once, at the end.
    void Finish();

    std::size_t ColliderCount() const { return colliders_; }
    // Pieces and prop copies added, and the renderers Finish made of them.
    std::size_t PieceCount() const { return pieces_; }
    std::size_t RendererCount() const { return renderers_; }

private:
    struct Group {
        platform::MeshBatch batch, surfaces;
        platform::Object* walkable = nullptr;
        platform::Object* obstacles = nullptr;
        platform::Object* scenery = nullptr;
        std::map<const platform::Mesh*, std::pair<PropPart, std::vector<glm::mat4>>> instances;
        std::vector<std::shared_ptr<platform::Mesh>> keep;
    };
    Group& GroupOf(platform::Object& group);
    platform::Object& Holder(platform::Object& group, Solid solid);

    platform::Scene& scene_;
    platform::Object& root_;
    std::map<platform::Object*, Group> groups_;
    std::vector<platform::Object*> order_;
    std::size_t colliders_ = 0, pieces_ = 0, renderers_ = 0;
};

} // namespace maps
