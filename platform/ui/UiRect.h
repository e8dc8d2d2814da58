#pragma once
// An axis-aligned rectangle: a minimum corner and a size. Used in canvas units (origin bottom-left,
// y up) and in screen pixels (origin top-left, y down); each user says which.
#include <glm/vec2.hpp>

namespace platform::ui {

struct UiRect {
    float x = 0.0f;      // minimum corner
    float y = 0.0f;
    float width = 0.0f;  // never negative
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on a shared border hits both neighbours and the topmost wins.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Below a thousandth of a unit in either direction: nothing to see or press (a collapsed scale).
    bool IsDegenerate() const { return width < 1e-3f || height < 1e-3f; }

    static UiRect FromCorners(glm::vec2 a, glm::vec2 b) {
        glm::vec2 lo{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
        glm::vec2 hi{a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    bool operator==(const UiRect&) const = default;
};

} // namespace platform::ui
