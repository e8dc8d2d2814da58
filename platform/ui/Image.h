#pragma once
// A picture (sprite) tinted by the graphic's colour. A filled image shows only the part given by
// its fill amount, cut horizontally, vertically or radially; the renderer draws FillTriangles().
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <glm/vec2.hpp>

#include <vector>

namespace platform::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, per method (fillOrigin values):
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the pivot corner).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the pivot edge).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (the starting direction from the centre).
class Image : public Graphic {
    BL_COMPONENT(Image)
public:
    Sprite sprite; // empty: a plain rectangle of `color`
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // 0..1; values outside are clamped, as the loading bars rely on reaching exactly 1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The visible part as triangles (three points each) in the unit square of the rectangle, (0, 0)
    // bottom-left, (1, 1) top-right; the same points are texture coordinates within the sprite.
    // A non-filled image gives the whole square; a fill amount of 0 gives nothing.
    std::vector<glm::vec2> FillTriangles() const;

private:
    float fillAmount_ = 1.0f;
};

} // namespace platform::ui
