/*
 * Exposes the filter's mesh to the describer as a string: reading gives the current mesh's name,
 * or an empty string without a mesh, and writing compares the name with each primitive's and takes
 * the shared mesh of the first match.
 */
#include "platform/render/MeshFilter.h"

#include "platform/scene/Describe.h"

namespace platform {

BL_DEFINE_COMPONENT(MeshFilter, Component)

void MeshFilter::Describe(Describer<MeshFilter>& d) { d.Property("mesh", &MeshFilter::meshName, &MeshFilter::SetMeshName); }

std::string MeshFilter::meshName() const { return mesh ? mesh->Name() : std::string(); }

void MeshFilter::SetMeshName(std::string name) {
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                            PrimitiveType::Cone, PrimitiveType::Plane, PrimitiveType::Quad}) {
        if (name == Primitives::Name(t)) {
            mesh = Primitives::Get(t);
            return;
        }
    }
}

} // namespace platform
