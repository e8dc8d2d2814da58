#pragma once
// What the builders of the "Mission1" scene share while it is built: the scene, the level data,
// the chosen level, and the objects earlier builders made that later ones hook up to. The scene
// builder (content/scenes/MissionScene.cpp) calls the builders in a fixed order:
//
//   BuildPlayer      content/mission/PlayerBuilder.h   player, camera, weapons
//   (NPCs root)      the parent of the mission's NPCs
//   BuildMap         content/mission/MapBuilder.h      the environment's map (content/maps), skies
//   BuildLevels      content/mission/LevelBuilder.h    objectives tracker, every level's objects and points
//   BuildHud         content/mission/HudBuilder.h      results controller, counters, controls, banners, briefing
//   BuildPanels      content/mission/PanelBuilder.h    weapon selection, pause, success and failure panels
//   feature builders (soldiers, hazards, ...): see BuildMissionScene
//   BuildMissionFrame content/mission/MissionFrame.h   controller, intro, outro, spawner, timer, dialogs
//
// A builder reads what earlier ones set here and fills in what it makes; every pointer is null
// until its builder ran.
#include "content/levels/MissionData.h"
#include "content/mission/MissionRefs.h"
#include "platform/render/Color.h"
#include "platform/scene/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Scene;
struct Skybox;
} // namespace platform
class ObjectiveHandler;
class UiManager;

struct MissionBuild {
    MissionBuild(platform::Scene& scene, const MissionData& data, int level, bool desert, bool environmentChosen)
        : scene(scene), data(data), level(level), desert(desert), environmentChosen(environmentChosen) {}

    platform::Scene& scene;
    const MissionData& data;
    const int level;   // the chosen level; the data can play it
    const bool desert; // "Desert" is 1: the desert map parts and start points
    // One of the four environment keys is 1: the objectives tracker sets the level up on that map.
    // Without a choice the level's own objects stand in as its enemies.
    const bool environmentChosen;
    MissionRefs refs;  // for BuildMissionFrame, filled as the objects are made

    platform::Object* player = nullptr;    // BuildPlayer: tagged "Player", inactive until its start
    platform::Object* grenade = nullptr;   // BuildPlayer: the grenade weapon "myGerNde"
    platform::Object* npcParent = nullptr; // the parent of the mission's NPCs
    std::array<platform::Ref<platform::Object>, 4> desertParts; // BuildMap: Env1..Env4
    std::vector<std::shared_ptr<platform::Skybox>> skies;       // BuildMap: day, dusk, night
    ObjectiveHandler* objectives = nullptr;                     // BuildLevels
    platform::Object* levelRoot = nullptr; // BuildLevels: "Levels/LevelN" hold each level's objects
    UiManager* ui = nullptr;               // BuildHud: the results controller
    platform::Object* canvas = nullptr;    // BuildHud: the HUD canvas
};

// Shared placement helpers of the builders.
namespace missionbuild {

inline constexpr glm::vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f}, kCentre{0.5f, 0.5f};
inline constexpr glm::vec4 kPanelColour{0.05f, 0.07f, 0.09f, 0.85f};

glm::quat Yaw(float degrees);
// An empty child at `position`, turned `yaw` degrees about Y.
platform::Object& Point(platform::Object& parent, const std::string& name, glm::vec3 position, float yaw = 0.0f);

} // namespace missionbuild
