#pragma once
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

// Textures by asset name, for sprites and materials that name their picture. Registered textures
// come first; otherwise "NAME", "NAME.png" or "NAME.jpg" is loaded from the streaming-assets folder
// on first use (names with "..", a leading "/" or a backslash are refused). A missing or bad file is
// logged once and reads as null from then on.
class TextureAssets {
public:
    static void Register(const std::string& name, std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> Get(const std::string& name);
    static void Clear();
};

} // namespace platform
