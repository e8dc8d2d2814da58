/*
 * Runs the game window on SDL2: Open brings up the video subsystem, then the window, then its GL
 * context, and Close undoes them in reverse. The caller then alternates PumpEvents, which
 * refreshes the input system's sizes and forwards events, with SwapBuffers. Methods that touch the
 * window check its handle first, so calls before Open or after Close do nothing or return zero
 * sizes.
 */
#include "platform/window/internal/SdlWindow.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/app/App.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {
SDL_Window* W(void* p) { return static_cast<SDL_Window*>(p); }
} // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const WindowOptions& o, std::string* error) {
    // A second Open on a live window succeeds and ignores the new options.
    if (window) return true;
    // SDL picks its video driver during initialisation, so this hint has to be set before
    // SDL_InitSubSystem.
    if (o.driver == VideoDriver::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touch and mouse stay separate streams; the input system decides how one emulates the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL video init failed: ") + SDL_GetError();
        return false;
    }
    // Set before the later steps that can fail, so their call to Close also releases the video
    // subsystem.
    ownsVideo = true;
    // SDL reads these attributes when it creates the window and context; setting them after
    // SDL_CreateWindow would be too late.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Out-of-range sizes are pulled in rather than refused: a width of 20 opens as 64, and 20000
    // as 16384.
    int w = std::clamp(o.width, 64, 16384), h = std::clamp(o.height, 64, 16384);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        // The SDL error is copied before Close, whose own SDL calls could replace it.
        if (error) *error = std::string("cannot create window: ") + SDL_GetError();
        Close();
        return false;
    }
    context = SDL_GL_CreateContext(W(window));
    if (!context) {
        if (error) *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(W(window), static_cast<SDL_GLContext>(context));
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    offscreenSize = {w, h};
    return true;
}

void SdlWindow::Close() {
    // The context goes before the window it was made for. Clearing both handles makes a repeated
    // Close harmless, as when the destructor follows an explicit one.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(W(window));
    context = nullptr;
    window = nullptr;
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo = false;
}

bool SdlWindow::PumpEvents(InputSystem* input) {
    if (input) {
        glm::ivec2 logical = Size(), drawable = DrawableSize();
        input->SetScreenSize(drawable);
        // Scales pointer positions from logical units to pixels: 1280x720 logical over a 2560x1440
        // drawable gives (2, 2). It is recomputed before events are read, so a resize seen in this
        // pump takes effect at the next one; the check avoids dividing by zero.
        if (logical.x > 0 && logical.y > 0) input->SetPointerScale(glm::vec2(drawable) / glm::vec2(logical));
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A close request doesn't stop the loop: the remaining events are still drained and
        // forwarded, and the result is reported at the end.
        if (e.type == SDL_QUIT) closeRequested = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        // The game pauses a running mission when the player switches to another window.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) App::SetFocused(false);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) App::SetFocused(true);
        if (input) input->ProcessSdlEvent(&e);
    }
    return !closeRequested;
}

void SdlWindow::SwapBuffers() {
    if (window && context) SDL_GL_SwapWindow(W(window));
}

glm::ivec2 SdlWindow::Size() const {
    if (!window) return {0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(W(window), &w, &h);
    // Falls back to the size passed to Open when SDL reports an empty one.
    return w > 0 && h > 0 ? glm::ivec2(w, h) : offscreenSize;
}

glm::ivec2 SdlWindow::DrawableSize() const {
    if (!window) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W(window), &w, &h);
    return w > 0 && h > 0 ? glm::ivec2(w, h) : Size();
}

void SdlWindow::SetFullscreen(bool on) {
    // Flag 0 returns to an ordinary window.
    if (window) SDL_SetWindowFullscreen(W(window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::SetPointerCaptured(bool captured) {
    if (window) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::SetTitle(const std::string& title) {
    if (window) SDL_SetWindowTitle(W(window), title.c_str());
}

std::string SdlWindow::DriverName() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is initialised; that becomes an empty string.
    return d ? d : "";
}

std::string SdlWindow::GraphicsInfo() const {
    // glGetString needs a current context, so without one the result is empty.
    if (!context) return {};
    auto str = [](GLenum e) {
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "?");
    };
    return str(GL_VERSION) + " | " + str(GL_RENDERER);
}

std::unique_ptr<Window> CreateSdlWindow() { return std::make_unique<SdlWindow>(); }

} // namespace platform
