/*
 * Builds a plain opening scene: a canvas with the title on it and a LevelLoader told to load the
 * main menu on start.
 */
#include "content/scenes/FrontScenes.h"

#include "content/ui/UiBuild.h"
#include "kit/LevelLoader.h"

using platform::Object;

namespace scenes {

void BuildFirstScene(platform::Scene& scene) {
    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    uibuild::Label(canvas, "Splash", "BLACKLINE", {0.5f, 0.5f}, {600, 120}, {0, 0}, 64);
    scene.CreateObject("Loader").AddComponent<LevelLoader>().loadOnStart = kMainMenuSceneName;
}

}  // namespace scenes
