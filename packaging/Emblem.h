#pragma once
// The game's emblem, drawn in code for the desktop icons: a dark roundel with a light rim, the
// black line across it and a red sight over the line.
#include "platform/render/Image.h"

namespace packaging {

// A square picture `size` pixels wide (at least 1), transparent outside the roundel, its edges
// smoothed by sampling each pixel 4 x 4 times.
platform::Image DrawEmblem(int size);

// The emblem's colours, for whoever checks a drawing.
inline constexpr platform::Color kEmblemFace{0.16f, 0.18f, 0.21f};
inline constexpr platform::Color kEmblemRim{0.80f, 0.82f, 0.84f};
inline constexpr platform::Color kEmblemLine{0.02f, 0.02f, 0.02f};
inline constexpr platform::Color kEmblemSight{0.86f, 0.13f, 0.10f};

} // namespace packaging
