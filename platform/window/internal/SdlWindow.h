/*
 * Declares the SDL-backed window, which owns its window, context and video subsystem from Open
 * until Close or destruction. Whether it is open or has graphics is read straight from the two
 * handles.
 */
#pragma once
#include "platform/window/Window.h"

namespace platform {

// SDL2 window with an OpenGL 3.3 core context (Mesa's llvmpipe is enough).
class SdlWindow final : public Window {
public:
    SdlWindow();
    ~SdlWindow() override;
    bool Open(const WindowOptions& options, std::string* error) override;
    void Close() override;
    bool IsOpen() const override { return window != nullptr; }
    bool HasGraphics() const override { return context != nullptr; }
    bool PumpEvents(InputSystem* input) override;
    void SwapBuffers() override;
    glm::ivec2 Size() const override;
    glm::ivec2 DrawableSize() const override;
    void SetFullscreen(bool on) override;
    void SetPointerCaptured(bool captured) override;
    void SetTitle(const std::string& title) override;
    std::string DriverName() const override;
    std::string GraphicsInfo() const override;

private:
    // Untyped so that this header needs no SDL include; the source file casts it back.
    void* window = nullptr;  // SDL_Window
    void* context = nullptr; // SDL_GLContext
    // True while Close still has a video subsystem to release.
    bool ownsVideo = false;
    bool closeRequested = false;
    // The clamped size from Open, which Size falls back on.
    glm::ivec2 offscreenSize{0};
};

} // namespace platform
