#pragma once
// The mission frame of the "Mission1" scene: the mission controller with its message dialog and
// alarm, the intro and the helicopter outro, the enemy spawner with its templates and spawn points,
// and the components of the timer, the pause panel and the briefing on the HUD objects the scene
// builder made (see MissionRefs). Buttons given in `refs` are bound here.
#include "content/mission/MissionRefs.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace platform {
class Object;
class Scene;
}

// An enemy of the mission itself (beyond the level's own), created by the spawner: a copy of the
// soldier prefab named `name`, which is also the kill key that keeps it out of a saved run.
struct MissionEnemySpawn {
    std::string name;
    glm::vec3 position{0.0f};  // world units
    float yawDegrees = 0.0f;
};

// Call once while building "Mission1", after the HUD, the player and the level objects exist.
void BuildMissionFrame(platform::Scene& scene, const MissionRefs& refs);
// The same with the mission's own enemies given.
void BuildMissionFrame(platform::Scene& scene, const MissionRefs& refs, const std::vector<MissionEnemySpawn>& enemies);

// Moves the helicopter outro (MissionFrameNames::Outro) onto an escape pad: world position and yaw
// of the pad; the helicopter and its camera keep their places around it.
void PlaceOutro(platform::Object& outro, glm::vec3 pad, float yawDegrees);

// Names the frame gives its own objects (scenario scripts and tests reach them by these paths).
namespace MissionFrameNames {
inline constexpr const char* Controller = "GameController";
inline constexpr const char* MessageDialog = "MessageDialog";      // below the canvas
inline constexpr const char* Spawner = "MissionHandler";
inline constexpr const char* EnemyTemplates = "MissionEnemyTemplates";
inline constexpr const char* Intro = "MissionIntro";
inline constexpr const char* IntroCanvas = "IntroCanvas";          // below the intro
inline constexpr const char* SkipButton = "SkipIntroButton";       // below the intro's canvas
inline constexpr const char* Outro = "HelicopterOutro";
} // namespace MissionFrameNames
