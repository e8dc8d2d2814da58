#pragma once
// The materials of the maps: a procedural surface texture tinted by a colour, tiled so that one
// texture repeat covers `metresPerTile` metres. Materials are shared: asking twice for the same
// look gives the same material, so the merged geometry stays one batch per look.
#include <memory>

#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/ProceduralTexture.h"

namespace maps {

std::shared_ptr<platform::Material> Look(platform::SurfaceKind kind, platform::Color tint = platform::Color::White(),
                                         float metresPerTile = 4.0f);
// A plain untextured colour (tyres, glass, lamp heads), lit unless told otherwise.
std::shared_ptr<platform::Material> Paint(platform::Color colour, platform::Color emission = platform::Color::Black());

} // namespace maps
