#pragma once
// Marks a static box of the scene as navmesh input: walkable (its top can become floor) or an
// obstacle (it blocks, and no part of it is walkable). The box is given in the object's local
// frame, so it follows the object's transform and scale at build time.
#include "platform/nav/NavGeometry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace platform {

class NavGeometryMark : public Component {
    BL_COMPONENT(NavGeometryMark)
public:
    NavArea area = NavArea::Obstacle;
    glm::vec3 center{0.0f};   // local units
    glm::vec3 size{1.0f};     // full local size, units

    // Adds this mark's box, in world space, to the builder input.
    void AppendTo(NavGeometry& geometry) const;
};

} // namespace platform
