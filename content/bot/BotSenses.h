#pragma once
// What the playthrough bot reads of the loaded mission, as a player sees it on the screen: the
// outcome, the briefing's OK button, the living enemies and where their head and body are, whether
// a shot from the eye would reach them, the bomb sites still to plant and the escape points. Only
// reads: nothing here changes the scene.
#include "game/mission/MissionState.h"
#include "platform/scene/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class BombAction;
class CameraController;
class EscapePoint;
class Firearm;
class HealthComponent;
class ObjectivePoint;
class PlayerArsenal;
class PlayerAvatar;
class PlayerMotor;

// One enemy as the bot tracks it.
struct BotEnemy {
    platform::Ref<platform::Object> body;  // the character's root (tagged "NPC")
    glm::vec3 position{0.0f};              // the root's position
    std::optional<glm::vec3> head;         // centre of the head's hit box
    std::optional<glm::vec3> chest;        // centre of the upper body's hit box
    float headFactor = 1.0f;               // damage multipliers of those hit boxes
    float chestFactor = 1.0f;
};

class BotSenses {
public:
    // Hit-box radii the bot aims within (metres), a little inside the boxes.
    static constexpr float kHeadRadius = 0.11f;
    static constexpr float kChestRadius = 0.18f;

    // The outcome (Playing while the mission has no results controller, or after it is gone).
    static MissionState State();
    // Kills counted toward this mission's objectives.
    static int CountedKills();
    // Kills the current Kill objective still needs (0 for other objectives).
    static int KillsLeft();
    // The level's kill target as the objectives tracker holds it (0 without a tracker).
    static int KillTarget();

    // The briefing's OK button while it can be pressed; null otherwise.
    static platform::Object* BriefingOkButton();
    // The HUD button that switches the auto-shoot aid off, while the aid is on; null otherwise.
    static platform::Object* AutoShootOffButton();
    // The briefing panel is on the screen (the level's characters wait while it types).
    static bool BriefingShown();

    // Living enemies: active objects tagged "NPC" with an enabled, living HealthComponent that are
    // not on the player's side, in hierarchy order.
    static std::vector<BotEnemy> Enemies();
    // The world centre of the hit collider on `part` (its own collider), or of the part itself.
    static std::optional<glm::vec3> PartCentre(const platform::Object& root, const char* partName);
    // The damage multiplier of the hit box on `part`; 1 without one.
    static float PartFactor(const platform::Object& root, const char* partName);
    // True when a ray from `eye` to `point` over what a bullet hits (`mask`), passing through the
    // shooter's own colliders as a bullet does, first hits something of `target`'s hierarchy.
    static bool ClearShot(glm::vec3 eye, glm::vec3 point, const platform::Object& target, std::uint32_t mask,
                          const platform::Object* shooter);

    // The place that completes the current Secure or Rescue objective when reached; null for none.
    static ObjectivePoint* CurrentObjectivePoint();
    // Bomb sites that still wait for a bomb (active, set up, not planted).
    static std::vector<BombAction*> OpenBombSites();
    // Active escape points.
    static std::vector<EscapePoint*> EscapePoints();
    // Every target is done (the escape point lets the player out).
    static bool AllTargetsDone();
    // The player got out at an escape point with every target done: the departure is under way.
    static bool Escaped();

    // The player's pieces (null when the scene has none).
    static PlayerAvatar* Player();
    static CameraController* Camera();
    static PlayerMotor* Motor();
    static PlayerArsenal* Arsenal();
    static Firearm* Gun();
};
