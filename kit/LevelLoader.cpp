/*
 * Puts a kept screen object in front of a background load and advances it from its own updates.
 * Load builds the screen, starts the load held back and stores the screen in the ActiveScreen
 * slot, which doubles as the loading flag. OnUpdate lets the scene in and then removes the screen,
 * while the watch system passes on each loaded scene so that a foreign one cancels the wait.
 * Either way the slot is emptied, and only then is another request accepted.
 */
#include "kit/LevelLoader.h"

#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFactory.h"

namespace {
platform::Ref<LevelLoader>& ActiveScreen() {
    static platform::Ref<LevelLoader> screen;
    return screen;
}

// Cancels the loading screen when a scene other than its own is loaded while it waits.
class LoaderWatch : public platform::EngineSystem {
public:
    void OnSceneLoaded(platform::Scene& scene) override {
        LevelLoader* screen = ActiveScreen().get();
        if (screen) screen->OnOtherSceneLoaded(scene.buildIndex());
    }
};

LoaderWatch& Watch() {
    // The engine is given this address, so the object has to outlive the call that passes it.
    static LoaderWatch watch;
    return watch;
}
}  // namespace

BL_DEFINE_COMPONENT(LevelLoader, platform::Component)

void LevelLoader::Describe(platform::Describer<LevelLoader>& d) {
    d.Field("loadOnStart", &LevelLoader::loadOnStart);
    d.Field("minimumScreenTime", &LevelLoader::minimumScreenTime);
    d.Field("progress", &LevelLoader::progress);
    d.Op("LoadScene", &LevelLoader::LoadScene);
}

bool LevelLoader::IsLoading() { return static_cast<bool>(ActiveScreen()); }

bool LevelLoader::Load(std::string_view sceneName) {
    platform::Engine& engine = platform::Engine::Get();
    // Both refusals come before anything is created, so a refused call leaves neither a screen nor
    // a load to undo.
    if (engine.BuildIndexOf(sceneName) < 0) {
        platform::Log::Error("LevelLoader: no scene \"" + std::string(sceneName) + "\" in the build list");
        return false;
    }
    if (IsLoading()) {
        platform::Log::Warning("LevelLoader: already loading; \"" + std::string(sceneName) + "\" refused");
        return false;
    }
    engine.AddSystem(&Watch());
    platform::Object& screen = platform::CreateObject("LoadingScreen");
    platform::DontDestroyOnLoad(screen);
    // The screen: drawn over everything, a dark backdrop, a caption and a bar filling with progress.
    auto& canvas = screen.AddComponent<platform::ui::Canvas>();
    canvas.sortingOrder = 1000;
    platform::ui::UiFactory::CreatePanel(screen, "Backdrop", {0.02f, 0.03f, 0.04f, 1.0f});
    platform::ui::UiFactory::CreateText(screen, "Caption", {{0.5f, 0.5f}, {600, 60}, {0, 40}}, "LOADING", 36);
    platform::ui::UiFactory::CreateImage(screen, "BarBackground", {{0.5f, 0.5f}, {600, 16}, {0, -30}}, {},
                                         {1.0f, 1.0f, 1.0f, 0.2f});
    auto& bar = platform::ui::UiFactory::CreateImage(screen, "Bar", {{0.5f, 0.5f}, {600, 16}, {0, -30}}, {},
                                                     {1.0f, 0.8f, 0.2f, 1.0f});
    bar.imageType = platform::ui::ImageType::Filled;
    bar.fillMethod = platform::ui::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    LevelLoader& loader = screen.AddComponent<LevelLoader>();
    loader.bar = &bar;
    loader.isScreen = true;
    loader.target = std::string(sceneName);
    loader.startedAt = platform::Time::realtimeSinceStartup();
    loader.load = engine.LoadSceneAsync(sceneName);
    // Held back from the start, so that the scene does not come in before OnUpdate has checked the
    // screen time.
    if (loader.load) loader.load->allowSceneActivation = false;
    ActiveScreen() = &loader;
    return true;
}

void LevelLoader::LoadScene(std::string sceneName) { Load(sceneName); }

void LevelLoader::OnStart() {
    if (!isScreen && !loadOnStart.empty()) Load(loadOnStart);
}

void LevelLoader::OnUpdate() {
    if (!isScreen) return;
    if (!load) {
        platform::Destroy(object());
        return;
    }
    progress = load->progress;
    if (bar) bar->SetFillAmount(progress);
    const bool shownLongEnough = platform::Time::realtimeSinceStartup() - startedAt >= minimumScreenTime;
    // With a minimum of 2 s, a load ready after 0.5 s waits until 2 s have passed; with the
    // default of 0 it is let in at the first update that sees 0.9.
    if (load->progress >= 0.9f && shownLongEnough) load->allowSceneActivation = true;
    if (load->isDone) platform::Destroy(object());
}

void LevelLoader::OnOtherSceneLoaded(int buildIndex) {
    // The arrival of the screen's own scene is the normal end and is left for OnUpdate to finish.
    if (!load || load->isDone || buildIndex == load->buildIndex) return;
    load->allowSceneActivation = false;
    load.reset();
    // Emptied here as well as in OnDestroy, so a new request does not depend on when the
    // destruction takes effect.
    if (ActiveScreen().get() == this) ActiveScreen().reset();
    platform::Destroy(object());
}

void LevelLoader::OnDestroy() {
    if (ActiveScreen().get() == this) ActiveScreen().reset();
}
