#pragma once
#include <memory>

#include "platform/render/Mesh.h"

namespace platform {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// Unit primitives centred on the origin, Y up. Sizes: box 1x1x1; sphere diameter 1; capsule
// diameter 1 and height 2 (along Y); cylinder diameter 1 and height 2; cone base diameter 1,
// height 1, apex up; plane 10x10 in XZ facing +Y; quad 1x1 in XY facing +Z. Meshes are shared.
class Primitives {
public:
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    static const char* Name(PrimitiveType type);

    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1));
    // segments around (3..256), rings from pole to pole (2..256).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::shared_ptr<Mesh> Plane(float size = 10.0f, int subdivisions = 1);
    static std::shared_ptr<Mesh> Quad(float size = 1.0f);
};

} // namespace platform
