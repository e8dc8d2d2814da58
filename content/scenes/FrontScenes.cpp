#include "content/scenes/FrontScenes.h"

#include "content/levels/MissionData.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MMainMenu.h"
#include "kit/LevelLoader.h"
#include "platform/time/Time.h"

using platform::Object;

namespace scenes {

void BuildMainMenuScene(platform::Scene& scene) {
    // The results panels leave the game frozen; the weapon shop restores the time scale when it
    // first runs. Until the shop is part of this menu, the menu does it, or the next mission would
    // start frozen.
    platform::Time::SetTimeScale(1.0f);
    // This menu lists campaign 1's levels only and has no campaign tabs: with no campaign chosen
    // (a later start of the program), its level buttons and START play campaign 1, as its tab would.
    if (!(LevelSelection::Mission || LevelSelection::Mission1 || LevelSelection::Mission2 || LevelSelection::Mission3))
        LevelSelection::Mission = true;
    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    Object& menuObject = scene.CreateObject("MMainMenu");
    MMainMenu& menu = menuObject.AddComponent<MMainMenu>();
    Object& selectionObject = scene.CreateObject("LevelSelection");
    LevelSelection& selection = selectionObject.AddComponent<LevelSelection>();
    LevelLoader& loader = scene.CreateObject("Loader").AddComponent<LevelLoader>();

    uibuild::Label(canvas, "Title", "BLACKLINE", {0.5f, 1.0f}, {600, 80}, {0, -20}, 48);
    Object& env = uibuild::Panel(canvas, "EnvHold", {0.5f, 1.0f}, {860, 70}, {0, -110});
    const struct { const char* name; const char* label; const char* op; } envs[] = {
        {"DesertButton", "DESERT", "DesertEnv"}, {"CityButton", "CITY", "CityEnv"},
        {"ArabicButton", "ARABIC", "ArabicEnv"}, {"ShipButton", "SHIP", "ShipmentEnv"}};
    for (int i = 0; i < 4; ++i)
        uibuild::Bind(uibuild::Button(env, envs[i].name, envs[i].label, {0.5f, 0.5f}, {200, 60},
                                      {-315.0f + 210.0f * float(i), 0}),
                      menu, envs[i].op);

    // Campaign 1's level buttons: child 0 label, child 1 lock badge, child 2 selection frame.
    Object& list = uibuild::Panel(canvas, "Levels", {0.5f, 0.5f}, {1100, 420}, {0, -40});
    constexpr int kColumns = 11;
    for (int l = 0; l <= MissionData::kHighestLevel; ++l) {
        const float x = -500.0f + 100.0f * float(l % kColumns);
        const float y = 180.0f - 70.0f * float(l / kColumns);
        Object& button = uibuild::Button(list, std::to_string(l), std::to_string(l + 1), {0.5f, 0.5f}, {90, 60}, {x, y});
        uibuild::Panel(button, "Lock").SetActive(false);
        uibuild::Panel(button, "Frame", {0.5f, 0.5f}, {0, 0}, {0, 0}, {1.0f, 0.8f, 0.2f, 0.35f}, false);
        uibuild::Bind(button, selection, "LoadLevel", {platform::Value(l)});
        selection.Level.push_back(&button);
    }
    Object& start = uibuild::Button(canvas, "StartButton", "START", {0.5f, 0.0f}, {260, 70}, {0, 30});
    uibuild::Bind(start, menu, "StartButton");
    uibuild::Bind(start, loader, "LoadScene", {platform::Value(std::string("Mission1"))});
}

}  // namespace scenes
