#pragma once
// Marks the static colliders of its object, and of its children that carry no mark of their own,
// as navmesh input: walkable (their tops can become floor) or obstacles (they block, and no part
// of them is ever walkable). Triggers and colliders of rigid bodies are not level geometry and
// are left out. Spheres and capsules enter as their bounding boxes.
#include "platform/nav/NavGeometry.h"
#include "platform/scene/Component.h"

namespace platform {

class Collider;

class NavGeometryMark : public Component {
    BL_COMPONENT(NavGeometryMark)
public:
    NavArea area = NavArea::Obstacle;

    // The mark that governs a collider: the nearest enabled one on its object or an ancestor.
    static const NavGeometryMark* For(const Collider& collider);
    // True if the collider is static level geometry; then its world shape is added with `area`.
    static bool AppendCollider(const Collider& collider, NavArea area, NavGeometry& geometry);
};

} // namespace platform
