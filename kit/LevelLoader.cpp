#include "kit/LevelLoader.h"

#include "platform/core/Log.h"
#include "platform/scene/Describe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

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
    LevelLoader& loader = screen.AddComponent<LevelLoader>();
    loader.isScreen = true;
    loader.target = std::string(sceneName);
    loader.startedAt = platform::Time::realtimeSinceStartup();
    loader.load = engine.LoadSceneAsync(sceneName);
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
    const bool shownLongEnough = platform::Time::realtimeSinceStartup() - startedAt >= minimumScreenTime;
    if (load->progress >= 0.9f && shownLongEnough) load->allowSceneActivation = true;
    if (load->isDone) platform::Destroy(object());
}

void LevelLoader::OnOtherSceneLoaded(int buildIndex) {
    if (!load || load->isDone || buildIndex == load->buildIndex) return;
    load->allowSceneActivation = false;
    load.reset();
    if (ActiveScreen().get() == this) ActiveScreen().reset();
    platform::Destroy(object());
}

void LevelLoader::OnDestroy() {
    if (ActiveScreen().get() == this) ActiveScreen().reset();
}
