/*
 * Opening always succeeds: sizes are taken unclamped, other options are ignored, and error is
 * never written.
 */
#include "platform/window/internal/NullWindow.h"

namespace platform {

bool NullWindow::Open(const WindowOptions& options, std::string*) {
    size = {options.width, options.height};
    open = true;
    return true;
}

std::unique_ptr<Window> CreateNullWindow() { return std::make_unique<NullWindow>(); }

} // namespace platform
