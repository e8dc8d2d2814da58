/*
 * Ties the window, renderer, input and 2D painter together into the frame loop. BeginFrame pumps
 * events and routes input to the UI; at the frame's end OnFrameEnd calls Render, which collects
 * the scene into a RenderFrame, records the overlays and hands both to the renderer. Init swaps in
 * a real window and GL renderer, and falls back to null ones when there is no display, so the same
 * calls work headless. The drawable size is pushed to the screen, the UI canvas and input, which
 * have to agree on it.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiPainter.h"
#include "platform/render/internal/NullRenderer.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTree.h"
#include "platform/window/Screen.h"
#include "platform/window/internal/NullWindow.h"
#include "platform/window/internal/SdlWindow.h"

namespace platform {

RenderSystem& RenderSystem::Get() {
    // Never destroyed: components may still be torn down during static destruction.
    static RenderSystem* instance = [] {
        auto* s = new RenderSystem();
        Engine::Get().AddSystem(s);
        return s;
    }();
    return *instance;
}

// Starting with null objects means win and gfx are never empty, so other methods call them without
// checks, even before Init.
RenderSystem::RenderSystem() : win(CreateNullWindow()), gfx(CreateNullRenderer()) {
    // The UI has order 0 and the toast 5000, so overlays added with orders in between cover the UI
    // but stay under the toast.
    AddOverlay(0, [](Painter2D& p) { UiPainter::Draw(p); });
    AddOverlay(5000, [this](Painter2D& p) {
        if (toast_.empty() || Time::realtimeSinceStartup() >= toastUntil_) return;
        TextStyle style;
        style.size = 18;
        style.richText = false;
        style.wrap = false;
        // The padding is 12 pixels left and right and 7 above and below. Text of 100 by 18 gets a
        // 124 by 32 box, at x = (1280 - 124) / 2 = 578 on a screen 1280 wide.
        const glm::vec2 size = p.MeasureText(toast_, style) + glm::vec2(24, 14);
        // Under the HUD's top row (the mission's clock sits at the top centre).
        const Rect2D box{(Screen::width() - size.x) * 0.5f, 84, size.x, size.y};
        p.FillRect(box, Color(0, 0, 0, 0.72f), 6);
        p.DrawText({box.x + 12, box.y + 7, size.x - 24, size.y - 14}, toast_, style);
    });
    // A press on a widget is the UI's, not a shot.
    in.pointerOverUi = [](glm::vec2 p) { return ui::UiTree::HitTest(p).object != nullptr; };
}

namespace {

void SetScreen(glm::ivec2 s) {
    Screen::SetSize(s.x, s.y);
    ui::Canvas::SetScreenSize(s.x, s.y);
}

// Feeds the UI router from this frame's pointer and keyboard state.
void RouteToUi(const InputState& state, const InputSystem& input, glm::vec2& lastPointer) {
    ui::UiEvents& ui = ui::UiEvents::Main();
    glm::vec2 p(state.Axis(InputState::kPointerX), state.Axis(InputState::kPointerY));
    // A press carries its own position, so no move is sent with it. The release comes last: a
    // press and release within one frame still reach the UI as down, then up.
    if (state.WasPressed(InputState::kPointer)) ui.PointerDown(p);
    else if (p != lastPointer) ui.PointerMove(p);
    if (state.WasReleased(InputState::kPointer)) ui.PointerUp(p);
    lastPointer = p;
    if (!state.Text().empty()) ui.TextInput(state.Text());
    static const std::pair<const char*, ui::UiKey> keys[] = {
        {"key:Backspace", ui::UiKey::Backspace}, {"key:Delete", ui::UiKey::Delete}, {"key:Left", ui::UiKey::Left},
        {"key:Right", ui::UiKey::Right},         {"key:Home", ui::UiKey::Home},     {"key:End", ui::UiKey::End},
        {"key:Return", ui::UiKey::Enter},        {"key:Keypad Enter", ui::UiKey::Enter}, {"key:Escape", ui::UiKey::Escape},
    };
    // Keys are passed on in the order they were typed; names not in the table are ignored here.
    for (const std::string& k : input.KeysTyped())
        for (const auto& [name, key] : keys)
            if (k == name) ui.KeyDown(key);
}

} // namespace

bool RenderSystem::HasGraphics() const { return win->HasGraphics(); }

// Returns false when a display was asked for but could not be had. The system is then still
// usable, running headless, and *error holds the reason.
bool RenderSystem::Init(const DisplayOptions& o, std::string* error) {
    Shutdown();
    opts = o;
    screenshotDone = false;
    screenshotWritten = false;
    auto headless = [&](const std::string& why) {
        if (error) *error = why;
        win = CreateNullWindow();
        win->Open(o.window, nullptr);
        gfx = CreateNullRenderer();
        opts.mode = DisplayMode::None;
        // Headless counts as success only if it was what the caller asked for.
        return o.mode == DisplayMode::None;
    };
    if (o.mode == DisplayMode::None) return headless({});
    WindowOptions wo = o.window;
    wo.driver = o.mode == DisplayMode::Offscreen ? VideoDriver::Offscreen : VideoDriver::Auto;
    // The new window and renderer stay local until both have started, so a failure leaves no
    // half-set state. On failure the renderer, declared later, is destroyed before the window
    // whose context it uses.
    auto sdl = CreateSdlWindow();
    std::string why;
    if (!sdl->Open(wo, &why)) return headless(why);
    auto gl = std::make_unique<GlRenderer>();
    if (!gl->Init(&why)) return headless(why);
    win = std::move(sdl);
    gfx = std::move(gl);
    std::string fontError;
    // Fonts loaded by an earlier Init are kept. A missing font is only a warning, since the
    // painter falls back to its built-in one.
    if (!paint.Initialised() && !paint.Init({}, &fontError)) Log::Warning(fontError);
    // The on-screen controls are for phones and touch screens; the mouse drives them only on request.
    in.Touch().enabled = o.touchControls || InputSystem::HasTouchScreen();
    in.mouseEmulatesTouch = o.touchControls;
    std::string padError;
    if (!in.InitControllers({}, &padError)) Log::Warning(padError);
    glm::ivec2 s = win->DrawableSize();
    SetScreen(s);
    in.SetScreenSize(s);
    Log::Info("display: " + win->DriverName() + ", " + win->GraphicsInfo());
    return true;
}

void RenderSystem::SetPointerCaptured(bool captured) {
    // While the mouse stands in for a finger, capture requests are treated as releases.
    if (in.mouseEmulatesTouch) captured = false;
    if (captured == captured_) return;
    // Remembers what the game asked for, even when the window is left alone during a replay.
    captured_ = captured;
    // A replay's recorded clicks take the game's pointer, not the watcher's mouse.
    if (liveInput_ || !captured) win->SetPointerCaptured(captured);
    in.mouseLook = captured ? MouseLook::Always : MouseLook::WhileRightButton;
    in.pointerCaptured = captured;
}

void RenderSystem::Shutdown() {
    gfx = CreateNullRenderer(); // GPU objects go before their context
    win = CreateNullWindow();
    in.ReleaseAll();
}

bool RenderSystem::BeginFrame(float dt) {
    // Input starts its new frame before the window's events are fed into it, and the UI reads the
    // resulting state after that.
    in.BeginFrame(dt);
    bool open = win->PumpEvents(&in);
    if (win->HasGraphics()) {
        glm::ivec2 s = win->DrawableSize();
        SetScreen(s);
        in.SetScreenSize(s);
        if (liveInput_) RouteToUi(in.State(), in, lastPointer);
        if (opts.mode == DisplayMode::Window &&
            std::find(in.KeysTyped().begin(), in.KeysTyped().end(), "key:F11") != in.KeysTyped().end()) {
            opts.window.fullscreen = !opts.window.fullscreen;
            win->SetFullscreen(opts.window.fullscreen);
        }
    }
    return open;
}

// A new toast replaces the one showing and restarts the time. The deadline is in real time.
void RenderSystem::ShowToast(std::string text, double seconds) {
    toast_ = std::move(text);
    toastUntil_ = Time::realtimeSinceStartup() + seconds;
}

// The frame holds raw pointers into components, so it has to be rendered before any of them is
// changed or destroyed. Render does so right after building it.
RenderFrame RenderSystem::BuildFrame() const {
    RenderFrame f;
    f.settings = RenderSettings::Active();
    // A sun light in the scene overrides the copied settings, leaving the active ones untouched.
    // Without one the sun is off, whatever the settings say.
    if (Light* sun = Light::Sun()) {
        f.settings.sunEnabled = true;
        f.settings.sunDirection = sun->transform().forward();
        f.settings.sunColor = Color(sun->color.r, sun->color.g, sun->color.b);
        // Out-of-range values are limited for this frame only: an intensity of 12 is drawn as 8.
        f.settings.sunIntensity = std::clamp(sun->intensity, 0.0f, 8.0f);
        // Both the scene settings and the light must allow shadows.
        f.settings.shadows = f.settings.shadows && sun->shadows;
        f.settings.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    } else {
        f.settings.sunEnabled = false;
    }
    for (const Camera* c : Camera::AllEnabled()) f.cameras.push_back(c->ToPass());
    // Static because items keep its address after this function returns.
    static const Material fallback;
    for (const MeshRenderer* r : MeshRenderer::Enabled()) {
        const MeshFilter* mf = r->GetComponent<MeshFilter>();
        if (!mf || !mf->mesh) continue;
        DrawItem item;
        item.mesh = mf->mesh.get();
        item.material = r->sharedMaterial ? r->sharedMaterial.get() : &fallback;
        item.model = r->transform().localToWorldMatrix();
        item.layer = r->object().layer;
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        item.drawOrder = r->drawOrder;
        f.items.push_back(item);
    }
    for (const MeshInstances* m : MeshInstances::Enabled()) {
        if (!m->mesh || m->instances.empty()) continue;
        InstancedItem item;
        item.mesh = m->mesh.get();
        item.material = m->sharedMaterial ? m->sharedMaterial.get() : &fallback;
        // Points at the component's own cached list instead of copying every matrix into the
        // frame.
        item.models = &m->WorldMatrices();
        item.boundsMin = m->WorldBoundsMin();
        item.boundsMax = m->WorldBoundsMax();
        item.layer = m->object().layer;
        item.castShadows = m->castShadows;
        item.receiveShadows = m->receiveShadows;
        f.instanced.push_back(item);
    }
    return f;
}

void RenderSystem::Render() {
    glm::ivec2 size = win->HasGraphics() ? win->DrawableSize() : glm::ivec2(Screen::width(), Screen::height());
    // A drawable of zero size is treated as 1 by 1, so no later step gets an empty target.
    size = glm::max(size, glm::ivec2(1));
    // Done before the overlays run, since the toast centres itself by the screen's width.
    SetScreen(size);
    RenderFrame f = BuildFrame();
    paint.BeginFrame(size.x, size.y);
    for (const Overlay& o : overlays) o.draw(paint);
    // Recorded after every overlay, so the touch controls lie on top of the UI and the toast.
    UiPainter::DrawTouchControls(in.Touch(), paint, glm::vec2(size));
    paint.EndFrame();
    // The recorded draw lists are complete only after EndFrame.
    f.overlay = &paint;
    gfx->Render(f, size.x, size.y);
    gfx->Present();
    win->SwapBuffers();
}

bool RenderSystem::Screenshot(const std::string& path, std::string* error) {
    if (!win->HasGraphics()) {
        if (error) *error = "no graphics to take a screenshot from (run with --windowed or --offscreen)";
        return false;
    }
    // Draws a new frame instead of reading an old one, so the picture shows the scene as it is
    // now.
    Render();
    auto img = gfx->ReadPixels();
    if (!img) {
        if (error) *error = "cannot read the frame back";
        return false;
    }
    return img->SavePng(path, error);
}

float RenderSystem::Pace() {
    pacer.Wait(App::TargetFrameRate());
    return pacer.LastFrameSeconds();
}

int RenderSystem::AddOverlay(int order, std::function<void(Painter2D&)> draw) {
    int id = nextOverlay++;
    Overlay o{id, order, std::move(draw)};
    // upper_bound places the new overlay after those of equal order: adding order 0 to 0, 0, 5000
    // puts it third, so ties draw in the order they were added. Draw callbacks must not add or
    // remove overlays, because Render is walking this list when it calls them.
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order, [](int v, const Overlay& x) { return v < x.order; });
    overlays.insert(at, std::move(o));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    // Ids count upwards and are not handed out again, so an old or unknown id removes nothing.
    std::erase_if(overlays, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::OnFrameEnd() {
    if (!win->HasGraphics()) return;
    // A scene loaded at this frame's end has not run its first-run steps (its HUD is unfilled, its
    // player not placed): the screen keeps the last frame until the next one shows the scene started.
    if (!Engine::Get().activeSceneStarted()) return;
    Render();
    if (opts.mode == DisplayMode::Window) {
        // The frame rate in the title, once a second of real time.
        double now = Time::realtimeSinceStartup();
        // A negative start means counting has not begun yet.
        if (fpsSince < 0) fpsSince = now;
        ++fpsFrames;
        if (now - fpsSince >= 1.0) {
            // Adding 0.5 rounds to the nearest whole number: 119 frames in 1.004 seconds is 118.5,
            // shown as 119.
            win->SetTitle(opts.window.title + " - " + std::to_string(static_cast<int>(fpsFrames / (now - fpsSince) + 0.5)) + " fps");
            fpsSince = now;
            fpsFrames = 0;
        }
    }
    // A negative time turns the automatic screenshot off.
    if (opts.screenshotAfter >= 0 && !screenshotDone && Time::unscaledTime() >= opts.screenshotAfter) {
        // Set before the attempt, so a failed screenshot is not tried again on each following
        // frame. Quitting afterwards does not depend on success either.
        screenshotDone = true;
        std::string error;
        screenshotWritten = Screenshot(opts.screenshotPath, &error);
        if (screenshotWritten) Log::Info("screenshot written to " + opts.screenshotPath);
        else Log::Error("screenshot failed: " + error);
        if (opts.quitAfterScreenshot) App::Quit();
    }
}

// Keeps one scene's sun, fog and skybox from carrying over into the next.
void RenderSystem::OnSceneUnloading(Scene&) { RenderSettings::ResetActive(); }

} // namespace platform
