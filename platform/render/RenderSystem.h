#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/render/DisplayOptions.h"
#include "platform/render/Painter2D.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"

namespace platform {

// The display side of the engine: window, renderer, 2D overlay and device input. Each frame the app
// calls BeginFrame (events into input) before Engine::Frame; at the end of the engine's frame this
// system draws every enabled camera's view of the enabled mesh renderers, then the overlay layers
// (UI canvases, then the touch controls), and presents. A scene loaded at a frame's end is first
// shown by the next frame, once it has started. Starts headless (null window and renderer).
class RenderSystem final : public EngineSystem {
public:
    // Created and registered with the engine on first use; lives until the process ends.
    static RenderSystem& Get();

    // Opens the display the options ask for; on failure stays (or falls back to) headless and
    // returns false with *error.
    bool Init(const DisplayOptions& options, std::string* error = nullptr);
    void Shutdown();
    const DisplayOptions& options() const { return opts; }
    bool HasGraphics() const;

    // Reads window and device events into the input state and the UI (dt: the coming frame's
    // unscaled seconds, for held stick look); F11 toggles full screen. Returns false once the user
    // closed the window.
    bool BeginFrame(float dt);
    // Renders the current scene state now (also used for screenshots in any loop).
    void Render();
    // Renders and writes a PNG of the whole screen; false with *error without graphics or on I/O failure.
    bool Screenshot(const std::string& path, std::string* error = nullptr);
    // True once the screenshot asked for by DisplayOptions::screenshotAfter has been written.
    bool ScreenshotWritten() const { return screenshotWritten; }
    // Waits out the rest of the frame at App::TargetFrameRate(); the returned seconds are the frame
    // time to step the engine with.
    float Pace();

    // What would be drawn now (cameras, items, lighting); for tests and tools.
    RenderFrame BuildFrame() const;

    // Overlay layers drawn in order (lower first) after the 3D view. Returns an id for removal.
    int AddOverlay(int order, std::function<void(Painter2D&)> draw);
    void RemoveOverlay(int id);

    Window& window() { return *win; }
    Renderer& renderer() { return *gfx; }
    // Fonts load on first use (headless runs that never draw skip them).
    Painter2D& painter() {
        if (!paint.Initialised()) paint.Init();
        return paint;
    }
    InputSystem& input() { return in; }
    // First-person play holds the pointer in the window and turns the view with every mouse move;
    // released, the mouse is a pointer again (the view turns only while the right button is held).
    // Ignored with touch controls, where the mouse stands in for a finger.
    void SetPointerCaptured(bool captured);
    bool pointerCaptured() const { return captured_; }
    // Off while a replay drives the game: window events still arrive (closing, typed keys) but the
    // pointer is not routed to the UI, and what they put into the input state is overruled.
    void SetLiveInput(bool on) { liveInput_ = on; }
    // A line of text at the top of the screen for `seconds` of real time (a saved file, a notice).
    void ShowToast(std::string text, double seconds = 5.0);

    int order() const override { return 1000; }
    void OnFrameEnd() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    RenderSystem();
    bool captured_ = false;
    bool liveInput_ = true;
    std::string toast_;
    double toastUntil_ = -1.0;

    struct Overlay {
        int id, order;
        std::function<void(Painter2D&)> draw;
    };
    DisplayOptions opts;
    std::unique_ptr<Window> win;
    std::unique_ptr<Renderer> gfx;
    Painter2D paint;
    InputSystem in;
    FramePacer pacer;
    std::vector<Overlay> overlays;
    int nextOverlay = 1;
    bool screenshotDone = false;
    bool screenshotWritten = false;
    glm::vec2 lastPointer{-1};
    double fpsSince = -1;
    int fpsFrames = 0;
};

} // namespace platform
