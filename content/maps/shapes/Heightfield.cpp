/*
 * Samples the height function over a regular grid and covers each cell with two triangles.
 */
#include "content/maps/shapes/Heightfield.h"

#include <algorithm>

namespace maps::shapes {

ShapeMesh Heightfield(glm::vec2 lo, glm::vec2 hi, glm::ivec2 cells, const std::function<float(float, float)>& height) {
    ShapeMesh m;
    // At least one cell per axis keeps the step below from dividing by zero.
    cells = glm::clamp(cells, glm::ivec2(1), glm::ivec2(512));
    const glm::vec2 step = (hi - lo) / glm::vec2(cells);
    // Points outnumber cells by one along each axis: 2 by 3 cells need 3 * 4 = 12 heights. Storing
    // them means height runs once per point, and cells sharing a point agree on it.
    std::vector<float> h(static_cast<std::size_t>((cells.x + 1) * (cells.y + 1)));
    for (int j = 0; j <= cells.y; ++j)
        for (int i = 0; i <= cells.x; ++i)
            h[static_cast<std::size_t>(j * (cells.x + 1) + i)] = height(lo.x + i * step.x, lo.y + j * step.y);
    auto p = [&](int i, int j) {
        return glm::vec3(lo.x + i * step.x, h[static_cast<std::size_t>(j * (cells.x + 1) + i)], lo.y + j * step.y);
    };
    for (int j = 0; j < cells.y; ++j)
        for (int i = 0; i < cells.x; ++i) {
            glm::vec3 a = p(i, j), b = p(i + 1, j), c = p(i + 1, j + 1), d = p(i, j + 1);
            // Alternate the diagonal so ridges do not all run one way.
            if ((i + j) % 2 == 0) {
                // Cell (0, 0) is split from a to c, its neighbour (1, 0) from b to d.
                m.AddTriangle(a, b, c, {0, 1, 0});
                m.AddTriangle(a, c, d, {0, 1, 0});
            } else {
                m.AddTriangle(a, b, d, {0, 1, 0});
                m.AddTriangle(b, c, d, {0, 1, 0});
            }
        }
    return m;
}

} // namespace maps::shapes
