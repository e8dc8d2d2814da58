#pragma once
#include <memory>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Component.h"

namespace platform {

// The mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
    BL_COMPONENT(MeshFilter)
public:
    std::shared_ptr<Mesh> mesh;

    // Described as "mesh": a primitive's name ("Box", "Sphere", "Capsule", "Cylinder", "Cone",
    // "Plane", "Quad") or the mesh's own name; an unknown name leaves the mesh unchanged.
    std::string meshName() const;
    void SetMeshName(std::string name);
};

} // namespace platform
