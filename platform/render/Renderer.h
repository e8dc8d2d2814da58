#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace platform {

// Draws RenderFrames into an off-screen target of the given size and presents it.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Needs the window's graphics context current (for the GL renderer); false and *error on failure.
    virtual bool Init(std::string* error) = 0;
    // width, height: target size in pixels (1..16384).
    virtual void Render(const RenderFrame& frame, int width, int height) = 0;
    // Copies the target to the window's back buffer (which the window then swaps).
    virtual void Present() = 0;
    // The last rendered frame (3D and 2D layers), rows top to bottom; nullopt when nothing can be read.
    virtual std::optional<Image> ReadPixels() = 0;
    virtual const char* Name() const = 0;
};

std::unique_ptr<Renderer> CreateGlRenderer();
std::unique_ptr<Renderer> CreateNullRenderer();

} // namespace platform
