#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// A sky drawn behind everything: a vertical gradient with a sun disc, or an equirectangular
// panorama (longitude across, latitude down) when a texture is given.
struct Skybox {
    std::string name;
    Color top{0.28f, 0.45f, 0.75f};
    Color horizon{0.72f, 0.80f, 0.88f};
    Color ground{0.36f, 0.34f, 0.30f};
    float sunSize = 0.03f;         // angular radius of the sun disc, radians; 0 hides it
    Color sunColor{1.0f, 0.95f, 0.8f};
    std::shared_ptr<Texture> panorama;
    Color tint = Color::White();   // multiplies the panorama
};

} // namespace platform
