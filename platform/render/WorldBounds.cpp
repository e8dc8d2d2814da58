#include "platform/render/WorldBounds.h"

#include <cmath>

namespace platform {

WorldBounds WorldBounds::Of(glm::vec3 lo, glm::vec3 hi, const glm::mat4& model) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
    const glm::vec3 half = (hi - lo) * 0.5f;
    const glm::mat3 m(model);
    // Each world half-extent is the sum of the local half-extents along the rotated, scaled axes.
    glm::vec3 extent(0);
    for (int a = 0; a < 3; ++a) extent += glm::abs(m[a]) * half[a];
    return {centre - extent, centre + extent};
}

Frustum::Frustum(const glm::mat4& vp) {
    const glm::mat4 t = glm::transpose(vp);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool Frustum::Intersects(const WorldBounds& box) const {
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane normal.
        glm::vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

} // namespace platform
