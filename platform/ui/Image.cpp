/*
 * Builds the visible part of an image as triangles in the unit square. FillTriangles picks a shape
 * from the image type, fill method and origin: straight cuts become one quad, radial cuts a fan
 * from a pivot. RadialFan finds where the fan's edges meet the square's border and adds the
 * corners swept in between. SetFillAmount keeps the amount within 0..1, which the shapes rely on
 * to stay inside the square.
 */
#include "platform/ui/Image.h"

#include "platform/scene/Describe.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::ui {

BL_DEFINE_COMPONENT(Image, Graphic)

void Image::Describe(Describer<Image>& d) {
    d.Field("sprite", &Image::sprite);
    d.Field("imageType", &Image::imageType);
    d.Field("fillMethod", &Image::fillMethod);
    d.Field("fillOrigin", &Image::fillOrigin);
    d.Field("fillClockwise", &Image::fillClockwise);
    d.Field("preserveAspect", &Image::preserveAspect);
    // A property rather than a field, so that written values pass through the clamp.
    d.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, since every comparison with it is false.
    if (std::isnan(amount)) amount = 0.0f;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Two triangles sharing the diagonal from a to b, counter-clockwise when a is the bottom-left
// corner.
void PushQuad(std::vector<glm::vec2>& out, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 corners[6] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    for (const glm::vec2& p : corners) out.push_back(p);
}

// Where a ray from `c` (inside the unit square or on its border) leaves the square.
glm::vec2 RayToSquare(glm::vec2 c, glm::vec2 d) {
    float t = 1e9f;
    // Nearly zero components are skipped. The cosine of 90 degrees comes out tiny but not zero,
    // and from a pivot on the left border it could give t = 0, collapsing the point onto the
    // pivot.
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    glm::vec2 p = c + d * t;
    return glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
}

glm::vec2 Dir(float degrees) { return {std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)}; }

// Fan from `c`, sweeping `sweep` degrees from `start` (clockwise: decreasing angle, y up).
void RadialFan(std::vector<glm::vec2>& out, glm::vec2 c, float start, float sweep, bool clockwise) {
    if (sweep <= 0.0f) return;
    std::vector<std::pair<float, glm::vec2>> points; // (angular distance from start, point)
    points.emplace_back(0.0f, RayToSquare(c, Dir(start)));
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (glm::vec2 k : corners) {
        glm::vec2 v = k - c;
        // With a corner pivot, that corner has no direction from itself.
        if (std::abs(v.x) < 1e-6f && std::abs(v.y) < 1e-6f) continue;
        float ang = std::atan2(v.y, v.x) * 180.0f / kPi;
        float dist = clockwise ? start - ang : ang - start;
        dist = std::fmod(dist, 360.0f);
        // Brings the distance into 0..360: clockwise from -90, the corner at -45 degrees gives
        // -45, hence 315.
        if (dist < 0.0f) dist += 360.0f;
        // Only corners strictly inside the sweep are added; the first and last points already
        // cover its ends. Without the corners between them, a triangle would cut straight across
        // the square's corner.
        if (dist > 1e-4f && dist < sweep - 1e-4f) points.emplace_back(dist, k);
    }
    points.emplace_back(sweep, RayToSquare(c, Dir(clockwise ? start - sweep : start + sweep)));
    // Neighbouring points must follow the sweep, as each pair forms one triangle with the pivot.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        out.push_back(c);
        // Keep every triangle counter-clockwise (y up) whichever way the fill turns.
        if (clockwise) {
            out.push_back(points[i + 1].second);
            out.push_back(points[i].second);
        } else {
            out.push_back(points[i].second);
            out.push_back(points[i + 1].second);
        }
    }
}

} // namespace

std::vector<glm::vec2> Image::FillTriangles() const {
    std::vector<glm::vec2> out;
    if (imageType != ImageType::Filled) {
        PushQuad(out, {0, 0}, {1, 1});
        return out;
    }
    const float f = fillAmount_;
    if (f <= 0.0f) return out;
    const int origin = fillOrigin;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        if (origin == 1) PushQuad(out, {1.0f - f, 0.0f}, {1.0f, 1.0f});
        else PushQuad(out, {0.0f, 0.0f}, {f, 1.0f});
        return out;
    case FillMethod::Vertical:
        if (origin == 1) PushQuad(out, {0.0f, 1.0f - f}, {1.0f, 1.0f});
        else PushQuad(out, {0.0f, 0.0f}, {1.0f, f});
        return out;
    case FillMethod::Radial90: {
        // Pivot corner and the clockwise start direction from it.
        static const glm::vec2 centre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float cwStart[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        const int o = std::clamp(origin, 0, 3);
        // cwStart is the edge of the quadrant where a clockwise fill begins; the other direction
        // begins at the opposite edge. Origin 0, clockwise, at f = 0.5 sweeps 45 degrees from 90
        // and gives the single triangle (0, 0), (1, 1), (0, 1).
        const float start = fillClockwise ? cwStart[o] : cwStart[o] - 90.0f;
        RadialFan(out, centre[o], start, 90.0f * f, fillClockwise);
        return out;
    }
    case FillMethod::Radial180: {
        static const glm::vec2 centre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float cwStart[4] = {180.0f, 90.0f, 0.0f, -90.0f};
        const int o = std::clamp(origin, 0, 3);
        // Same scheme over a half turn. Origin 0, clockwise, at f = 0.5 runs from (0, 0) over the
        // corner (0, 1) to (0.5, 1), which fills the left half with two triangles.
        const float start = fillClockwise ? cwStart[o] : cwStart[o] - 180.0f;
        RadialFan(out, centre[o], start, 180.0f * f, fillClockwise);
        return out;
    }
    case FillMethod::Radial360: {
        static const float startDir[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        const int o = std::clamp(origin, 0, 3);
        // Both directions share one start here. A full sweep begins and ends at the same border
        // point and passes all four corners, giving five triangles.
        RadialFan(out, {0.5f, 0.5f}, startDir[o], 360.0f * f, fillClockwise);
        return out;
    }
    }
    return out;
}

} // namespace platform::ui
