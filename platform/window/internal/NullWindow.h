/*
 * A window without a display for headless runs: Open stores the requested size, both size queries
 * return it, and drawing and mode calls do nothing. PumpEvents keeps returning true until
 * RequestClose is called.
 */
#pragma once
#include "platform/window/Window.h"

namespace platform {

// Headless twin: remembers its size, never has graphics, never receives events.
class NullWindow final : public Window {
public:
    bool Open(const WindowOptions& options, std::string*) override;
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    bool HasGraphics() const override { return false; }
    bool PumpEvents(InputSystem*) override { return !closeRequested; }
    void SwapBuffers() override {}
    glm::ivec2 Size() const override { return size; }
    glm::ivec2 DrawableSize() const override { return size; }
    void SetFullscreen(bool) override {}
    void SetPointerCaptured(bool) override {}
    void SetTitle(const std::string&) override {}
    std::string DriverName() const override { return "null"; }
    std::string GraphicsInfo() const override { return {}; }

    // Stands in for the user closing the window; the next PumpEvents returns false.
    void RequestClose() { closeRequested = true; }

private:
    bool open = false, closeRequested = false;
    // Reported until Open replaces it.
    glm::ivec2 size{1280, 720};
};

} // namespace platform
