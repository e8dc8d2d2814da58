#pragma once
// Places the chosen level's hazards (hazards.json) into the "Mission1" scene under the level's own
// object, with the HUD pieces they speak through (alarm prompt, plant prompt, planting bar), and
// gives every mission the full-screen map with its HUD button. Entries the validator refused are
// left out, each with one log line.
#include "content/levels/HazardData.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <string>

struct HazardSceneRefs {
    using ObjectRef = platform::Ref<platform::Object>;
    int level = 0;
    std::string environment = "Desert";  // which of a placement's map spots apply
    glm::vec3 anchor{0.0f};  // where the level's local origin lies in the world
    ObjectRef levelObject;   // "Levels/LevelN": hazards go below it, switched on with the level
    ObjectRef canvas;        // the HUD canvas
    ObjectRef mainCamera;    // the first-person camera; the objective arrows hang under it
    ObjectRef player;
    ObjectRef controls;      // the on-screen controls (hidden by the escape point and the map)
    ObjectRef npcParent;     // hidden when the mission is finished at the escape point
    ObjectRef outro;         // the helicopter outro the escape point starts
};

// Names of what the builder makes (scenario scripts reach them by these paths).
namespace HazardNames {
inline constexpr const char* AlarmPrompt = "AlarmPrompt";      // below the canvas
inline constexpr const char* BombPrompt = "BombPrompt";        // below the canvas
inline constexpr const char* BombProgress = "BombProgress";    // below the canvas; its bar "Fill"
inline constexpr const char* FullMap = "FullMap";              // below the canvas
inline constexpr const char* MapButton = "MapButton";          // below the canvas
inline constexpr const char* Hazards = "Hazards";              // below the level's object
}  // namespace HazardNames

// The level-local origin: in the desert the level's start point across and the map's zero ahead;
// elsewhere the world's origin.
glm::vec3 HazardAnchor(bool desert, glm::vec3 playerSpawn);

void BuildHazards(const HazardSceneRefs& refs, const HazardData& data = HazardData::Get());

// The same for the "Mission1" builders' state, once the mission frame (and its outro) exists.
struct MissionBuild;
void BuildHazards(MissionBuild& build);
