#include "content/maps/shapes/Arch.h"

#include <algorithm>
#include <cmath>

namespace maps::shapes {

ShapeMesh Arch(float wallWidth, float wallHeight, float thickness, float openingWidth, float openingHeight, int segments) {
    ShapeMesh m;
    const float W = wallWidth * 0.5f, H = wallHeight, t = thickness * 0.5f;
    const float r = std::clamp(openingWidth * 0.5f, 0.05f, W * 0.95f);
    const float spring = std::clamp(openingHeight - r, 0.0f, H - r - 0.05f);
    segments = std::clamp(segments, 3, 48);

    // Jambs: the panel beside the opening, from the ground to the spring line.
    for (float side : {-1.0f, 1.0f}) {
        float x0 = side * r, x1 = side * W;
        for (float z : {-t, t}) m.AddQuad({x0, 0, z}, {x1, 0, z}, {x1, spring, z}, {x0, spring, z}, {0, 0, z});
        m.AddQuad({x0, 0, -t}, {x0, 0, t}, {x0, spring, t}, {x0, spring, -t}, {-side, 0, 0}); // inside of the opening
    }
    // Above the spring line: a fan of quads from the arc out to the panel's edge, along rays from
    // the arc's centre; the two top corners get rays of their own so the edge stays straight.
    const glm::vec2 centre(0, spring);
    std::vector<float> angles;
    for (int s = 0; s <= segments; ++s) angles.push_back(3.1415927f * s / segments);
    angles.push_back(std::atan2(H - spring, W));
    angles.push_back(3.1415927f - std::atan2(H - spring, W));
    std::sort(angles.begin(), angles.end());
    auto edge = [&](float a) {
        glm::vec2 d(std::cos(a), std::sin(a));
        float tx = std::abs(d.x) > 1e-6f ? W / std::abs(d.x) : 1e30f;
        float ty = d.y > 1e-6f ? (H - spring) / d.y : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        float a0 = angles[i], a1 = angles[i + 1];
        if (a1 - a0 < 1e-5f) continue;
        glm::vec2 i0 = centre + glm::vec2(std::cos(a0), std::sin(a0)) * r, i1 = centre + glm::vec2(std::cos(a1), std::sin(a1)) * r;
        glm::vec2 o0 = edge(a0), o1 = edge(a1);
        for (float z : {-t, t}) {
            // The outer points may be the same corner: then it is a triangle.
            if (glm::length(o1 - o0) < 1e-5f) m.AddTriangle({i0, z}, {i1, z}, {o0, z}, {0, 0, z});
            else m.AddQuad({i0, z}, {i1, z}, {o1, z}, {o0, z}, {0, 0, z});
        }
        glm::vec2 mid = (i0 + i1) * 0.5f - centre;
        m.AddQuad({i0, -t}, {i1, -t}, {i1, t}, {i0, t}, {-mid.x, -mid.y, 0}); // the arch's underside
    }
    // Outer sides and top of the panel.
    for (float side : {-1.0f, 1.0f})
        m.AddQuad({side * W, 0, -t}, {side * W, 0, t}, {side * W, H, t}, {side * W, H, -t}, {side, 0, 0});
    m.AddQuad({-W, H, -t}, {W, H, -t}, {W, H, t}, {-W, H, t}, {0, 1, 0});
    return m;
}

} // namespace maps::shapes
