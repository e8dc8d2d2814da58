#pragma once
// Loads a scene by name behind a loading screen. The loader object is kept across the load: it
// starts the background load, lets the new scene in once the load is ready (progress 0.9) and the
// screen has stood for `minimumScreenTime` seconds of real time, then removes itself.
//
// Another scene loaded meanwhile by other means (a script, a direct load) cancels the loading
// screen: its background load is never let in.
//
// A LevelLoader placed in a scene with `loadOnStart` set loads that scene when it first runs (a
// start-up scene that only leads on).
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>
#include <string_view>

class LevelLoader : public platform::Component {
    BL_COMPONENT(LevelLoader)
public:
    // Starts loading `sceneName` behind a new loading screen. Unknown scenes are refused (false,
    // logged) and leave the current scene running. A second request while one is loading is refused.
    static bool Load(std::string_view sceneName);
    // A load started by Load() is still in progress.
    static bool IsLoading();

    std::string loadOnStart;          // scene to load when this component first runs; "" none
    float minimumScreenTime = 0.0f;   // seconds of real time the loading screen stays at least
    float progress = 0.0f;            // 0..1, what the loading screen shows

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Described form of Load, for buttons.
    void LoadScene(std::string sceneName);
    // A scene was loaded while this screen waits; another than its own cancels it.
    void OnOtherSceneLoaded(int buildIndex);

private:
    platform::Ref<platform::ui::Image> bar;  // the screen's progress bar
    std::string target;
    std::shared_ptr<platform::AsyncLoad> load;
    double startedAt = 0.0;
    bool isScreen = false;  // this component is a loading screen made by Load()
};
