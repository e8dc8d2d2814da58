/*
 * Builds sprites from a texture name or from shared run-time pixels, and reports their pixel size
 * when it is known.
 */
#include "platform/ui/Sprite.h"

namespace platform::ui {

Sprite Sprite::FromTexture(std::string textureName) {
    Sprite s;
    // The name is copied before the parameter is moved into `texture`.
    s.name = textureName;
    s.texture = std::move(textureName);
    return s;
}

Sprite Sprite::FromPixels(std::string spriteName, std::shared_ptr<const SpritePixels> picture, glm::vec2 pivot,
                          float pixelsPerUnit) {
    Sprite s;
    s.name = std::move(spriteName);
    s.pixels = std::move(picture);
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

glm::vec2 Sprite::pixelSize() const {
    // A region overrides the full picture size, for named textures too.
    if (!region.IsDegenerate()) return region.size();
    if (pixels) return {static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
    return {0.0f, 0.0f};
}

} // namespace platform::ui
