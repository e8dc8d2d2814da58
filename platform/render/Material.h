#pragma once
#include <memory>
#include <string>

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
    std::string shader = "Standard";     // the name it was given; see SetShader

    // Picks the look by a shader name as scene data gives it: "Standard" (lit), "Unlit/Color" and
    // "Unlit/Texture" (unlit), "Unlit/Transparent" and "Sprites/Default" (unlit, alpha blended,
    // both sides), "Transparent/Diffuse" (lit, alpha blended). False for other names, which change
    // nothing but the stored name.
    bool SetShader(std::string name);
};

} // namespace platform
