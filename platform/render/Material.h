#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// How a surface looks. Shared between renderers: changing a material changes every renderer that uses it.
struct Material {
    Color color = Color::White();        // multiplies the texture; alpha used when transparent
    std::shared_ptr<Texture> texture;    // none: plain colour
    glm::vec2 textureScale{1, 1};        // UV tiling
    glm::vec2 textureOffset{0, 0};
    bool lit = true;                     // false: colour shown as is, no light, shadow or fog shading
    bool transparent = false;            // alpha blended, drawn after opaque geometry, far to near
    bool doubleSided = false;
    Color emission = Color::Black();     // added after lighting (alpha ignored)
};

} // namespace platform
