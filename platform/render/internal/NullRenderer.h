/*
 * Implements the renderer interface without any output: start-up reports success, presenting does
 * nothing, reading pixels yields nullopt instead of a blank image, and the counters start at zero
 * and can be read back through plain accessors.
 */
#pragma once
#include "platform/render/Renderer.h"

namespace platform {

// Headless twin: accepts frames and draws nothing; counts frames for tests.
class NullRenderer final : public Renderer {
public:
    bool Init(std::string*) override { return true; }
    void Render(const RenderFrame& frame, int, int) override;
    void Present() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }
    const char* Name() const override { return "null"; }

    int FramesRendered() const { return frames; }
    std::size_t LastItemCount() const { return lastItems; }
    std::size_t LastCameraCount() const { return lastCameras; }

private:
    int frames = 0;
    std::size_t lastItems = 0, lastCameras = 0;
};

} // namespace platform
