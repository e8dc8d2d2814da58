#include "content/scenes/MissionScene.h"

#include "content/levels/MissionData.h"
#include "content/maps/Environment.h"
#include "content/mission/HazardBuilder.h"
#include "content/mission/HudBuilder.h"
#include "content/mission/LayoutBuilder.h"
#include "content/mission/LevelBuilder.h"
#include "content/mission/MapBuilder.h"
#include "content/mission/MissionBuild.h"
#include "content/mission/MissionFrame.h"
#include "content/mission/PanelBuilder.h"
#include "content/mission/PlayerBuilder.h"
#include "content/mission/ShootingHudBuilder.h"
#include "content/mission/SoldierBuilder.h"
#include "content/player/FirstPersonPlayer.h"
#include "content/ui/UiBuild.h"
#include "game/frontend/LevelSelection.h"
#include "game/saved/SavedKeys.h"
#include "game/saved/SavedProgress.h"
#include "kit/LevelLoader.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"

using platform::Object;
using platform::Scene;

namespace scenes {
namespace {

// The scene shown instead of a level the data cannot play.
void BuildRefusal(Scene& scene, int level, const std::string& why) {
    using namespace missionbuild;
    platform::Log::Error("Mission1: cannot start level " + std::to_string(level) + ": " + why);
    Object& canvas = uibuild::Canvas(scene.CreateObject("Canvas"));
    Object& panel = uibuild::Panel(canvas, "DataError", kCentre, {900, 300}, {0, 0}, kPanelColour);
    uibuild::Label(panel, "Message", "Cannot start level " + std::to_string(level) + ": " + why, kCentre,
                   {860, 180}, {0, 40}, 22);
    Object& home = uibuild::Button(panel, "HomeButton", "MENU", {0.5f, 0.0f}, {200, 60}, {0, 50});
    uibuild::Bind(home, scene.CreateObject("Loader").AddComponent<LevelLoader>(), "LoadScene",
                  {platform::Value(std::string("MainMenu"))});
}

}  // namespace

int ChosenLevel() {
    int level = 0;
    for (int campaign = 0; campaign < SavedProgress::kCampaignCount; ++campaign)
        if (LevelSelection::CampaignFlag(campaign))
            level = platform::Prefs::GetInt(SavedProgress::KeysOfCampaign(campaign).level);
    return level;
}

void BuildMissionScene(Scene& scene) {
    const MissionData& data = MissionData::Get();
    const int chosen = ChosenLevel();
    if (std::string why = data.CheckPlayable(chosen); !why.empty()) {
        BuildRefusal(scene, chosen, why);
        return;
    }
    MissionBuild build(scene, data, chosen, platform::Prefs::GetInt(SavedKeys::Desert) == 1,
                       maps::StoredEnvironment().has_value());

    // The order is the order of the scene's roots, and so of their creation steps at load.
    BuildPlayer(build);
    build.npcParent = &scene.CreateObject("NPCs");
    build.refs.npcParent = build.npcParent;
    BuildMap(build);
    BuildLevels(build);
    BuildHud(build);
    BuildPanels(build);

    // Feature builders go here, one call each (soldiers, hazards, cameras, ...): everything above
    // exists by now (see MissionBuild), and the mission frame below is made after them.
    BuildSoldiers(build);
    playerbuild::BuildPlayerControls(build);
    BuildShootingHud(build);
    BuildLayout(build); // after the soldiers' roles: moves them to the map's posts and routes

    BuildMissionFrame(scene, build.refs);
    // After the frame: the escape point starts the frame's helicopter outro.
    BuildHazards(build);
    StyleHud(build);
    StackPanels(build);
}

}  // namespace scenes
