#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {

class InputSystem;

enum class VideoDriver {
    Auto,      // the platform's choice: X11/Wayland when a display is there, else SDL's offscreen driver
    Offscreen, // no display needed (Mesa EGL surfaceless); nothing is shown
};

struct WindowOptions {
    std::string title = "Blackline";
    int width = 1280;   // pixels, 64..16384
    int height = 720;
    bool fullscreen = false; // desktop-sized borderless fullscreen
    bool resizable = true;
    bool vsync = false;
    VideoDriver driver = VideoDriver::Auto;
};

// The game's window and its OpenGL 3.3 core context. NullWindow is the headless twin.
class Window {
public:
    virtual ~Window() = default;
    virtual bool Open(const WindowOptions& options, std::string* error) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool HasGraphics() const = 0;   // a GL context is current
    // Reads pending system events; input events go to input (when given). Returns false once the
    // user asked to close the window.
    virtual bool PumpEvents(InputSystem* input) = 0;
    virtual void SwapBuffers() = 0;
    virtual glm::ivec2 Size() const = 0;          // logical size, as pointer coordinates use
    virtual glm::ivec2 DrawableSize() const = 0;  // pixels of the back buffer
    virtual void SetFullscreen(bool on) = 0;
    // Captured: the pointer is hidden and held in the window, and moving the mouse only turns the
    // view (first-person play); released: an ordinary pointer for menus and panels.
    virtual void SetPointerCaptured(bool captured) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string DriverName() const = 0;
    virtual std::string GraphicsInfo() const = 0; // GL version and renderer, empty without a context
};

// Parses "WxH" (e.g. "1280x720"); false for anything else or sizes outside 64..16384.
bool ParseResolution(const std::string& text, int& width, int& height);

std::unique_ptr<Window> CreateSdlWindow();
std::unique_ptr<Window> CreateNullWindow();

} // namespace platform
