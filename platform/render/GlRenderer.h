#pragma once
#include <memory>

#include "platform/render/Renderer.h"

namespace platform {

// Forward renderer on OpenGL 3.3 core: hemisphere ambient + one directional light with a shadow map,
// fog, gradient or panorama sky, alpha-blended transparent pass, then the 2D overlay.
// Renders into its own framebuffer so that read-back does not depend on the window system.
class GlRenderer final : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    bool Init(std::string* error) override;
    void Render(const RenderFrame& frame, int width, int height) override;
    void Present() override;
    std::optional<Image> ReadPixels() override;
    const char* Name() const override { return "gl"; }

    // Shadow map side in pixels (256..8192); takes effect on the next frame.
    void SetShadowMapSize(int pixels);
    int DrawCallsLastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
