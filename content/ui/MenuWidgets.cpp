/*
 * Draws the menu's icons, scenery pictures and gradients in code and assembles its widgets from
 * them. A picture starts as a zero-filled RGBA buffer, is painted once on first request, and then
 * stays in a function-local static cache from which later sprites share the same pixels. Those
 * caches take no lock, so the sprite functions must not run on two threads at once. The widget
 * builders create objects through uibuild and then adjust their components, and the larger ones
 * stack on the smaller: cards and bars use Box, and both button builders pass through StyleAction.
 */
#include "content/ui/MenuWidgets.h"

#include "content/ui/UiBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

using platform::Object;
namespace ui = platform::ui;

namespace menuui {

namespace {

using Pixels = std::shared_ptr<ui::SpritePixels>;

// Rows run from the top, four bytes a pixel. The zero fill is transparent black, and ShadeSprite
// relies on it because it writes nothing but alpha. The byte count is multiplied as int before the
// cast, so the dimensions must keep it in int range; the largest picture here needs 192 * 112 * 4
// = 86016.
Pixels NewPixels(int w, int h) {
    auto px = std::make_shared<ui::SpritePixels>();
    px->width = w;
    px->height = h;
    px->rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    return px;
}

// Coverage of a shape given as "inside(x, y)" in the unit square (y down), 4x4 samples a pixel,
// drawn in white so the image's colour tints it.
Pixels Rasterise(int n, const std::function<bool(float, float)>& inside) {
    Pixels px = NewPixels(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int hits = 0;
            // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes, then are
            // divided by n to reach the unit square, so shapes don't depend on the resolution.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside((x + (sx + 0.5f) / 4) / n, (y + (sy + 0.5f) / 4) / n) ? 1 : 0;
            std::uint8_t* p = &px->rgba[static_cast<std::size_t>((y * n + x) * 4)];
            // White is written even where nothing was hit, so an edge pixel differs from a full
            // one in alpha alone and tinting leaves no dark rim colour in the data.
            p[0] = p[1] = p[2] = 255;
            // Multiplying before the integer division keeps the precision: 8 hits of 16 give 2040
            // / 16 = 127, and 16 hits give exactly 255.
            p[3] = static_cast<std::uint8_t>(hits * 255 / 16);
        }
    return px;
}

// The bounds are inclusive, so two rectangles sharing an edge leave no gap. With y down, y0 is the
// upper edge.
bool InRect(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
float Dist(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }
// Inside the triangle a, b, c.
bool InTri(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // The sign tells on which side of the line p-q the point lies. A point is outside when the
    // three signs disagree, so the corners may be given in either winding, and a point exactly on
    // an edge (zero) counts as inside. For ArrowLeft the point (0.5, 0.5) gives about 0.068, 0.109
    // and 0.068: no negatives, so inside.
    auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    const float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Shapes are tests on the unit square with y down, so smaller y is higher in the picture. Parts
// are joined with || and holes are cut with negated tests.
std::function<bool(float, float)> IconShape(Icon icon) {
    switch (icon) {
        case Icon::Lock:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.42f);
                // The y limit keeps the upper arch of the ring. It ends at 0.46, slightly below
                // the body's top at 0.44, so the two overlap without a seam. The keyhole is cut
                // from the body alone.
                const bool shackle = r > 0.15f && r < 0.24f && y < 0.46f;
                return shackle || (InRect(x, y, 0.22f, 0.44f, 0.78f, 0.88f) &&
                                   !(Dist(x, y, 0.5f, 0.62f) < 0.06f || InRect(x, y, 0.475f, 0.62f, 0.525f, 0.76f)));
            };
        case Icon::ArrowLeft:
            return [](float x, float y) { return InTri(x, y, 0.30f, 0.5f, 0.66f, 0.16f, 0.66f, 0.84f); };
        case Icon::ArrowRight:
            return [](float x, float y) { return InTri(x, y, 0.70f, 0.5f, 0.34f, 0.16f, 0.34f, 0.84f); };
        case Icon::Play: return [](float x, float y) { return InTri(x, y, 0.78f, 0.5f, 0.28f, 0.18f, 0.28f, 0.82f); };
        case Icon::Coin:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.5f);
                // The narrower of the two x tests decides the slot's width, 0.44 to 0.56, while
                // the rectangle limits its height.
                return (r < 0.42f && r > 0.34f) || (r < 0.27f && !(InRect(x, y, 0.42f, 0.36f, 0.58f, 0.64f) &&
                                                                   r > 0.0f && std::abs(x - 0.5f) < 0.06f));
            };
        case Icon::Gear:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.5f), a = std::atan2(y - 0.5f, x - 0.5f);
                // cos(8a) peaks eight times in a turn, which makes eight teeth. The threshold 0.2
                // instead of 0 makes a tooth (about 20 degrees) narrower than the gap after it
                // (about 25).
                const float outer = std::cos(a * 8.0f) > 0.2f ? 0.44f : 0.35f;
                return r < outer && r > 0.14f;
            };
        case Icon::Person:
            return [](float x, float y) {
                // The head ends at y 0.46 and the shoulder circle begins at 0.54, which leaves a
                // clear neck gap of about five pixels at 64. The circle is cut flat at 0.88.
                return Dist(x, y, 0.5f, 0.3f) < 0.16f || (Dist(x, y, 0.5f, 0.92f) < 0.38f && y < 0.88f && y > 0.54f);
            };
        case Icon::Trophy:
            return [](float x, float y) {
                // The half width shrinks from 0.26 at the rim to 0.16 at y 0.56, which gives the
                // taper.
                const bool cup = y > 0.16f && y < 0.56f && std::abs(x - 0.5f) < 0.26f - (y - 0.16f) * 0.25f;
                // Each handle is a ring cut off on the cup's side. At y 0.32 the cup starts at x
                // 0.28 and the left ring runs to 0.3, so they join.
                const bool handles =
                    (Dist(x, y, 0.24f, 0.32f) < 0.12f && Dist(x, y, 0.24f, 0.32f) > 0.06f && x < 0.3f) ||
                    (Dist(x, y, 0.76f, 0.32f) < 0.12f && Dist(x, y, 0.76f, 0.32f) > 0.06f && x > 0.7f);
                return cup || handles || InRect(x, y, 0.46f, 0.56f, 0.54f, 0.72f) ||
                       InRect(x, y, 0.32f, 0.72f, 0.68f, 0.82f);
            };
        case Icon::Power:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.54f);
                // The break at the top of the ring is 0.24 wide and the bar through it 0.09, so
                // 0.075 stays clear on either side.
                const bool ring = r < 0.34f && r > 0.25f && !(y < 0.5f && std::abs(x - 0.5f) < 0.12f);
                return ring || InRect(x, y, 0.455f, 0.12f, 0.545f, 0.52f);
            };
        case Icon::Star:
            return [](float x, float y) {
                // Straight up is -pi/2 with y down, so the added quarter turn makes the angle zero
                // there and puts a tip at the top. |cos(2.5a)| repeats every 72 degrees, giving
                // five tips, and the fourth power sharpens them. The radius swings between 0.19
                // and 0.44.
                const float a = std::atan2(y - 0.54f, x - 0.5f) + 1.5708f, r = Dist(x, y, 0.5f, 0.54f);
                return r < 0.19f + 0.25f * std::pow(std::abs(std::cos(a * 2.5f)), 4.0f);
            };
        case Icon::Crosshair:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.5f);
                // The r > 0.12 tests stop the cross hairs short of the centre, so the dot of
                // radius 0.04 stands free.
                return (r < 0.34f && r > 0.28f) || (InRect(x, y, 0.48f, 0.08f, 0.52f, 0.92f) && r > 0.12f) ||
                       (InRect(x, y, 0.08f, 0.48f, 0.92f, 0.52f) && r > 0.12f) || r < 0.04f;
            };
        case Icon::Pause:
            return [](float x, float y) {
                return InRect(x, y, 0.26f, 0.2f, 0.42f, 0.8f) || InRect(x, y, 0.58f, 0.2f, 0.74f, 0.8f);
            };
        case Icon::Clock:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.5f);
                return (r < 0.42f && r > 0.33f) || InRect(x, y, 0.46f, 0.22f, 0.54f, 0.54f) ||
                       InRect(x, y, 0.46f, 0.46f, 0.72f, 0.54f);
            };
        case Icon::MedCross:
            return [](float x, float y) {
                return InRect(x, y, 0.38f, 0.14f, 0.62f, 0.86f) || InRect(x, y, 0.14f, 0.38f, 0.86f, 0.62f);
            };
        case Icon::Grenade:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.6f);
                // The two grooves start at r 0.08, so the middle of the body stays solid where
                // they would cross.
                const bool body = r < 0.3f && !(std::abs(x - 0.5f) < 0.03f && r > 0.08f) &&
                                  !(std::abs(y - 0.6f) < 0.025f && r > 0.08f);
                const bool cap = InRect(x, y, 0.4f, 0.18f, 0.6f, 0.32f);
                const float lr = Dist(x, y, 0.7f, 0.24f);
                const bool lever = InRect(x, y, 0.56f, 0.18f, 0.74f, 0.24f) || (lr < 0.1f && lr > 0.05f && x > 0.7f);
                return body || cap || lever;
            };
        case Icon::Scope:
            return [](float x, float y) {
                const float r = Dist(x, y, 0.5f, 0.5f);
                return (r < 0.42f && r > 0.35f) || (InRect(x, y, 0.475f, 0.16f, 0.525f, 0.84f) && r > 0.1f) ||
                       (InRect(x, y, 0.16f, 0.475f, 0.84f, 0.525f) && r > 0.1f);
            };
        case Icon::Skull:
            return [](float x, float y) {
                const bool head = Dist(x, y, 0.5f, 0.42f) < 0.3f || InRect(x, y, 0.32f, 0.5f, 0.68f, 0.8f);
                const bool eyes = Dist(x, y, 0.38f, 0.46f) < 0.08f || Dist(x, y, 0.62f, 0.46f) < 0.08f;
                const bool nose = InTri(x, y, 0.5f, 0.56f, 0.45f, 0.64f, 0.55f, 0.64f);
                // The slits repeat every 0.09 counted from the picture's left edge, not the jaw's.
                // Inside the jaw they start at x 0.36, 0.45, 0.54 and 0.63, so moving the jaw
                // sideways changes how they fall in it.
                const bool teeth = y > 0.7f && (std::fmod(x, 0.09f) < 0.025f);
                return head && !eyes && !nose && !teeth;
            };
        case Icon::Heart:
            return [](float x, float y) {
                // Each lobe reaches 0.03 past the middle, so the two overlap there, and the
                // triangle fills in the point below.
                return Dist(x, y, 0.34f, 0.38f) < 0.19f || Dist(x, y, 0.66f, 0.38f) < 0.19f ||
                       InTri(x, y, 0.16f, 0.44f, 0.84f, 0.44f, 0.5f, 0.86f);
            };
        case Icon::Home:
            return [](float x, float y) {
                return InTri(x, y, 0.5f, 0.14f, 0.12f, 0.5f, 0.88f, 0.5f) ||
                       (InRect(x, y, 0.24f, 0.48f, 0.76f, 0.86f) && !InRect(x, y, 0.43f, 0.62f, 0.57f, 0.86f));
            };
    }
    // Reached by a value without a case. Returning a test that fails everywhere gives a
    // transparent icon, whereas an empty std::function would throw when Rasterise calls it.
    return [](float, float) { return false; };
}

// A repeatable noise value from 0 to 1 inclusive, taken from the low 16 bits. It has no state, so
// a picture comes out the same on each run. The arithmetic is unsigned because its overflow must
// wrap, which signed overflow isn't guaranteed to do.
float Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.0f;
}

// A small landscape picture of an environment: sky, ground and a silhouette, in its colours.
Pixels Landscape(Scenery s) {
    const int w = 192, h = 112;
    Pixels px = NewPixels(w, h);
    struct Look {
        glm::vec3 skyTop, skyLow, ground, shape;
    };
    // Indexed by the numeric value of Scenery, so the rows must keep the enum's order and a new
    // scenery needs a row here, or the lookup below reads past the end.
    const Look looks[] = {
        {{0.36f, 0.52f, 0.72f}, {0.95f, 0.78f, 0.52f}, {0.80f, 0.62f, 0.36f}, {0.62f, 0.45f, 0.24f}}, // desert
        {{0.12f, 0.16f, 0.26f}, {0.52f, 0.48f, 0.52f}, {0.22f, 0.22f, 0.24f}, {0.10f, 0.11f, 0.14f}}, // city
        {{0.30f, 0.36f, 0.60f}, {0.96f, 0.62f, 0.38f}, {0.62f, 0.48f, 0.34f}, {0.30f, 0.20f, 0.16f}}, // arabic
        {{0.18f, 0.30f, 0.44f}, {0.62f, 0.70f, 0.74f}, {0.14f, 0.26f, 0.36f}, {0.20f, 0.22f, 0.24f}}, // ship
        {{0.30f, 0.38f, 0.50f}, {0.70f, 0.74f, 0.78f}, {0.34f, 0.36f, 0.34f}, {0.24f, 0.26f, 0.28f}}, // mountain
        {{0.20f, 0.34f, 0.30f}, {0.56f, 0.66f, 0.46f}, {0.16f, 0.26f, 0.14f}, {0.08f, 0.18f, 0.08f}}, // jungle
        {{0.50f, 0.62f, 0.76f}, {0.90f, 0.94f, 0.98f}, {0.86f, 0.90f, 0.94f}, {0.64f, 0.72f, 0.80f}}, // arctic
    };
    const Look& k = looks[static_cast<int>(s)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / w, v = float(y) / h; // v down
            // The gradient reaches its low colour at v 0.7, just above the horizon, and min holds
            // it there for the rows below.
            glm::vec3 c = glm::mix(k.skyTop, k.skyLow, std::min(1.0f, v / 0.7f));
            const float horizon = 0.72f;
            // Cases either set this flag, to be painted in the silhouette colour at the end, or
            // write c themselves and leave the flag false.
            bool shape = false;
            switch (s) {
                case Scenery::Desert:
                    shape = v > horizon - 0.10f * (0.5f + 0.5f * std::sin(u * 9.0f)) - 0.05f * std::sin(u * 23.0f);
                    break;
                case Scenery::City: {
                    // Buildings are 12 pixels wide with a 2 pixel street. The hash takes the block
                    // number, not x, so one building has a single roof height, between v 0.25 and
                    // 0.65.
                    const int block = x / 14;
                    const float top = 0.25f + 0.4f * Hash(block, 3);
                    shape = v > top && (x % 14) < 12;
                    // Candidate window pixels are one column in four and two rows in six, and the
                    // hash lights about half. Clearing shape keeps the final silhouette step from
                    // painting over the light.
                    if (shape && v > top + 0.04f && (x % 4) == 1 && (y % 6) < 2 && Hash(x, y) > 0.5f)
                        c = {0.95f, 0.80f, 0.45f}, shape = false;
                    break;
                }
                case Scenery::Arabic: {
                    // Scaling u by 1.7, close to 192 / 112, measures both axes in picture heights,
                    // so the dome comes out round instead of stretched.
                    const bool dome = Dist(u * 1.7f, v, 0.5f * 1.7f, 0.58f) < 0.16f;
                    const bool minaret =
                        InRect(u, v, 0.76f, 0.22f, 0.80f, 0.72f) || Dist(u * 1.7f, v, 0.78f * 1.7f, 0.22f) < 0.04f;
                    // Houses are strips of 22 pixels. One hash row sets the roof height and
                    // another leaves out about a fifth of the strips.
                    const bool houses = v > 0.56f + 0.06f * Hash(x / 22, 1) && Hash(x / 22, 2) > 0.2f;
                    shape = dome || minaret || houses;
                    break;
                }
                case Scenery::Ship: {
                    // Both ends lean inwards going down: the hull spans u 0.12 to 0.92 at its top
                    // and about 0.18 to 0.82 at v 0.74.
                    const bool hull =
                        v > 0.58f && v < 0.74f && u > 0.12f + (v - 0.58f) * 0.4f && u < 0.92f - (v - 0.58f) * 0.6f;
                    const bool boxes = InRect(u, v, 0.30f, 0.44f, 0.70f, 0.58f) && (x % 10) < 9;
                    const bool bridge = InRect(u, v, 0.74f, 0.30f, 0.84f, 0.58f);
                    shape = hull || boxes || bridge;
                    // Containers are 9 pixels wide with a 1 pixel gap, and their colour cycles by
                    // column: x 60 is column 6 and takes the first colour, x 70 the second, x 80
                    // the third.
                    if (boxes)
                        c = (x / 10) % 3 == 0   ? glm::vec3(0.66f, 0.20f, 0.14f)
                            : (x / 10) % 3 == 1 ? glm::vec3(0.18f, 0.36f, 0.52f)
                                                : glm::vec3(0.70f, 0.56f, 0.20f);
                    // The boxes overlap neither hull nor bridge, so this drops just their own
                    // pixels from the silhouette and keeps the colours set above.
                    if (boxes) shape = false;
                    break;
                }
                // The distance from the middle of each repeat makes a zigzag: a peak at v 0.25
                // where it is 0, a valley at 0.70 where it is 0.5. Over the width that puts peaks
                // near u 0.19, 0.58 and 0.96.
                case Scenery::Mountain: shape = v > 0.25f + std::abs(std::fmod(u * 2.6f, 1.0f) - 0.5f) * 0.9f; break;
                case Scenery::Jungle:
                    shape = v > 0.35f + 0.12f * std::sin(u * 31.0f) * std::sin(u * 7.0f) + 0.05f * Hash(x / 3, 9);
                    break;
                case Scenery::Arctic:
                    // One triangular peak at u 0.35 rises to v 0.40. It fades out 0.25 to either
                    // side, where max holds the ridge level at 0.55.
                    shape = v > 0.55f - 0.15f * std::max(0.0f, 1.0f - std::abs(u - 0.35f) * 4.0f);
                    break;
            }
            // Ground and sea go in before the silhouette, so a hull or a house stands in front of
            // them. The sea starts higher, at 0.70, so it meets the hull above its lower edge at
            // 0.74.
            if (v > horizon + 0.02f && s != Scenery::Ship) c = k.ground * (0.9f + 0.1f * Hash(x, y));
            if (s == Scenery::Ship && v > 0.70f) c = k.ground * (0.85f + 0.15f * std::sin(u * 40.0f + v * 30.0f));
            if (shape) c = k.shape;
            std::uint8_t* p = &px->rgba[static_cast<std::size_t>((y * w + x) * 4)];
            // The clamp comes before the cast because converting a float outside the byte's range
            // is undefined.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = 255;
        }
    return px;
}

} // namespace

// The pixels are shared by the sprites made for one icon, so recolour through the image's colour
// and not by editing them.
ui::Sprite IconSprite(Icon icon) {
    static std::map<Icon, std::shared_ptr<const ui::SpritePixels>> cache;
    // The reference points into the map, where a first lookup inserts a null entry, so the
    // assignment below fills the cache itself.
    auto& px = cache[icon];
    if (!px) px = Rasterise(64, IconShape(icon));
    return ui::Sprite::FromPixels("Icon" + std::to_string(static_cast<int>(icon)), px);
}

ui::Sprite ScenerySprite(Scenery scenery) {
    static std::map<Scenery, std::shared_ptr<const ui::SpritePixels>> cache;
    auto& px = cache[scenery];
    if (!px) px = Landscape(scenery);
    return ui::Sprite::FromPixels("Scenery" + std::to_string(static_cast<int>(scenery)), px);
}

// A strip one pixel thick, black at full alpha at its first pixel (left, or the top row) and fully
// clear at its last. The exponent makes it fall quickly at first: near the middle alpha is already
// down to about a third.
ui::Sprite ShadeSprite(bool horizontal) {
    static std::shared_ptr<const ui::SpritePixels> cache[2];
    auto& px = cache[horizontal ? 1 : 0];
    if (!px) {
        const int n = 64;
        Pixels p = NewPixels(horizontal ? n : 1, horizontal ? 1 : n);
        for (int i = 0; i < n; ++i) {
            std::uint8_t* q = &p->rgba[static_cast<std::size_t>(i * 4)];
            // Dividing by n - 1 makes t exactly 1 at the last pixel, so the fade ends at alpha 0
            // without a visible edge.
            const float t = float(i) / (n - 1);
            q[3] = static_cast<std::uint8_t>(255 * std::pow(1.0f - t, 1.6f));
        }
        px = p;
    }
    return ui::Sprite::FromPixels(horizontal ? "ShadeH" : "ShadeV", px);
}

// A grey strip that fades from opaque at the left to 65% alpha (165 of 255) at the right, so what
// lies behind shows through a little at the far end.
ui::Sprite RowSprite() {
    static std::shared_ptr<const ui::SpritePixels> cache;
    if (!cache) {
        const int n = 64;
        Pixels p = NewPixels(n, 1);
        for (int i = 0; i < n; ++i) {
            std::uint8_t* q = &p->rgba[static_cast<std::size_t>(i * 4)];
            const float t = float(i) / (n - 1);
            // kRowTone must stay within 0 to 1 for the product to fit a byte.
            q[0] = q[1] = q[2] = static_cast<std::uint8_t>(255 * kRowTone);
            q[3] = static_cast<std::uint8_t>(255 * (1.0f - 0.35f * t));
        }
        cache = p;
    }
    return ui::Sprite::FromPixels("Row", cache);
}

// For decoration: with raycastTarget off, a box laid over a button doesn't take the pointer from
// it.
Object& Box(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
            glm::vec4 color, bool active) {
    Object& o = uibuild::Panel(parent, name, anchor, size, position, color, active);
    if (auto* image = o.GetComponent<ui::Image>()) image->raycastTarget = false;
    return o;
}

Object& Outline(Object& parent, const std::string& name, glm::vec4 color, float t, bool active) {
    Object& o = uibuild::Panel(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0}, true);
    auto edge = [&](const char* n, glm::vec2 amin, glm::vec2 amax, glm::vec2 size) {
        // The anchor and size given here are placeholders. The lines below pin the bar along one
        // side, with zero extra length on that axis so it follows the holder's size, and t as its
        // thickness.
        Object& e = Box(o, n, {0, 0}, {1, 1}, {0, 0}, color);
        auto* r = e.GetComponent<ui::RectTransform>();
        r->anchorMin = amin;
        r->anchorMax = amax;
        r->pivot = {0.5f, 0.5f};
        r->sizeDelta = size;
    };
    edge("Top", {0, 1}, {1, 1}, {0, t});
    edge("Bottom", {0, 0}, {1, 0}, {0, t});
    edge("Left", {0, 0}, {0, 1}, {t, 0});
    edge("Right", {1, 0}, {1, 1}, {t, 0});
    o.SetActive(active);
    return o;
}

// The body comes from Panel, so Box's pointer setting applies to its trim but not to the card
// itself.
Object& Card(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
             glm::vec4 color, bool active) {
    Object& o = uibuild::Panel(parent, name, anchor, size, position, color, true);
    Box(o, "TopLine", {0.5f, 1.0f}, {size.x > 0 ? size.x : 1, 3}, {0, 0}, palette::kAccent);
    // A width of zero or less can't size the accent line, so it is anchored across the top edge
    // instead. A size of {400, 200} gets a fixed 400 x 3 line, while {0, 60} gets one that follows
    // the card's width.
    if (size.x <= 0) {
        auto* r = o.FindChild("TopLine")->GetComponent<ui::RectTransform>();
        r->anchorMin = {0, 1};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 3};
    }
    const glm::vec4 tick{palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, 0.8f};
    // Two thin bars starting in the same corner form an L, one pair for each lower corner.
    Box(o, "TickBL", {0, 0}, {18, 3}, {0, 0}, tick);
    Box(o, "TickBL2", {0, 0}, {3, 18}, {0, 0}, tick);
    Box(o, "TickBR", {1, 0}, {18, 3}, {0, 0}, tick);
    Box(o, "TickBR2", {1, 0}, {3, 18}, {0, 0}, tick);
    o.SetActive(active);
    return o;
}

// Made with Panel and not Box, so raycastTarget isn't switched off here. Using Box would let
// presses through to the widgets behind.
Object& Veil(Object& parent, const std::string& name, bool active) {
    Object& o = uibuild::Panel(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0}, palette::kShade, true);
    o.SetActive(active);
    return o;
}

ui::Text& Caption(Object& parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 size,
                  glm::vec2 position, int fontSize, ui::TextAnchor align, glm::vec4 color, bool bold) {
    platform::Ref<ui::Text> t = uibuild::Label(parent, name, text, anchor, size, position, fontSize);
    t->alignment = align;
    t->color = color;
    t->fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
    return *t;
}

// The object must carry both an Image and a Button, since they are used unchecked; a label is
// optional. The state colours are the same for each weight, so the weight shows in the base colour
// and the text.
void StyleAction(Object& o, Weight weight) {
    auto* image = o.GetComponent<ui::Image>();
    auto* button = o.GetComponent<ui::Button>();
    switch (weight) {
        case Weight::Primary: image->color = palette::kAccent; break;
        case Weight::Secondary: image->color = {0.13f, 0.15f, 0.13f, 0.94f}; break;
        case Weight::Quiet: image->color = {0.10f, 0.11f, 0.10f, 0.78f}; break;
    }
    button->highlightedColor = {1.25f, 1.25f, 1.2f, 1.0f};
    button->pressedColor = {0.72f, 0.72f, 0.68f, 1.0f};
    button->disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};
    if (Object* label = o.FindChild("Label"))
        if (auto* text = label->GetComponent<ui::Text>()) {
            text->fontStyle = ui::FontStyle::Bold;
            text->color = weight == Weight::Primary ? palette::kDarkText : palette::kText;
        }
}

Object& Action(Object& parent, const std::string& name, const std::string& label, glm::vec2 anchor, glm::vec2 size,
               glm::vec2 position, Weight weight, int fontSize) {
    Object& o = uibuild::Button(parent, name, label, anchor, size, position);
    StyleAction(o, weight);
    // Unlike StyleAction, this needs the "Label" child with its Text to exist.
    auto* text = o.FindChild("Label")->GetComponent<ui::Text>();
    text->fontSize = fontSize;
    text->fontStyle = ui::FontStyle::Bold;
    text->color = weight == Weight::Primary ? palette::kDarkText : palette::kText;
    // The stripe is a Box, so pressing on it still reaches the button underneath.
    if (weight == Weight::Secondary) Box(o, "Stripe", {0.0f, 0.5f}, {4, size.y}, {0, 0}, palette::kAccent);
    return o;
}

// Panel gets no colour here and the Image is added by hand. The white pixels take on the given
// colour, preserveAspect keeps the square icon undistorted in an oblong size, and presses pass
// through to a button below.
ui::Image& IconImage(Object& parent, const std::string& name, Icon icon, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position, glm::vec4 color) {
    Object& o = uibuild::Panel(parent, name, anchor, size, position);
    auto& image = o.AddComponent<ui::Image>();
    image.sprite = IconSprite(icon);
    image.color = color;
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

Object& IconAction(Object& parent, const std::string& name, Icon icon, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, Weight weight) {
    Object& o = uibuild::Button(parent, name, "", anchor, size, position);
    StyleAction(o, weight);
    // The icon takes 60% of the button's size, so a 50 x 50 button holds a 30 x 30 icon.
    IconImage(o, "Icon", icon, {0.5f, 0.5f}, size * 0.6f, {0, 0},
              weight == Weight::Primary ? palette::kDarkText : palette::kText);
    return o;
}

// The bar's length comes from value and the text from valueText, and nothing here ties them
// together, so the caller must keep them in step.
Object& StatBar(Object& parent, const std::string& name, const std::string& label, int value,
                const std::string& valueText, glm::vec2 position, float width) {
    Object& o = uibuild::Panel(parent, name, {0.0f, 1.0f}, {width, 44}, position);
    Caption(o, "Label", label, {0.0f, 1.0f}, {width * 0.7f, 20}, {0, 0}, 15, ui::TextAnchor::MiddleLeft,
            palette::kMuted, true);
    Caption(o, "Value", valueText, {1.0f, 1.0f}, {width * 0.3f, 20}, {0, 0}, 15, ui::TextAnchor::MiddleRight,
            palette::kText, true);
    Object& track = Box(o, "Track", {0.0f, 0.0f}, {width, 10}, {0, 6}, {1, 1, 1, 0.10f});
    Object& fillObject = Box(track, "Fill", {0.5f, 0.5f}, {0, 0}, {0, 0}, palette::kAccent);
    auto* fillImage = fillObject.GetComponent<ui::Image>();
    fillImage->imageType = ui::ImageType::Filled;
    fillImage->fillMethod = ui::FillMethod::Horizontal;
    fillImage->fillOrigin = 0;
    // Values are percentages, clamped before the division: 45 fills 0.45 of the track, 130 fills
    // it completely and a negative one leaves it empty.
    fillImage->SetFillAmount(std::clamp(value, 0, 100) / 100.0f);
    return o;
}

} // namespace menuui
