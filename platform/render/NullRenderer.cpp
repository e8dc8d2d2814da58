/*
 * Draws nothing: it counts frames and keeps the item and camera totals of the latest one.
 */
#include "platform/render/internal/NullRenderer.h"

namespace platform {

void NullRenderer::Render(const RenderFrame& frame, int, int) {
    ++frames;
    lastItems = frame.items.size();
    lastCameras = frame.cameras.size();
}

std::unique_ptr<Renderer> CreateNullRenderer() { return std::make_unique<NullRenderer>(); }

} // namespace platform
