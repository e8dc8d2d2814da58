#pragma once
// The thinking of every non-player character, enemy or ally, on its root object. It holds the
// character's configuration and state and drives it through timed routines: a spawn routine that
// puts it on the navmesh and picks its behaviour; watch (hold a home position) or patrol (walk a
// route forth and back) as the idle behaviour; an attack loop while a target is seen or heard,
// with timed shot sequences and turns; footsteps and the model's yaw for its whole life. Its senses
// (CanSeeTarget) run once per thinking tick, about three times a second.
//
// One class, one file per concern:
//   AI.cpp            scene data (Describe), shared helpers, read-outs, the faction interface
//   AISpawn.cpp       enable, first run, the spawn routine
//   AIMovement.cpp    speed, locomotion animation, footsteps, the model's yaw
//   AIPerception.cpp  the senses (CanSeeTarget) and activation by distance
//   AIPatrol.cpp      the watch and patrol ticks, waypoint stepping, following the player
//   AICombat.cpp      the attack loop, shots, turns, taunts
//   AIOrders.cpp      the player's use command, move orders, faction changes
// The soldiers' debug drawing is its own component (AiDebugDraw).
//
// Positions: the eye point is `eyeHeight` above the character's origin (the soldier template stands on
// its feet and sets its own eye height); the player's position is the middle of its body capsule.
// Times are seconds of scaled game time (platform::Time::time()), distances world units, angles degrees,
// volumes 0..1. The scene data lists the fields in the order Describe gives; the declarations below
// are grouped by concern instead (nothing reads them by position).
#include "game/ai/AlertMode.h"
#include "kit/characters/CharacterLayers.h"
#include "kit/characters/NpcAgent.h"
#include "kit/characters/PlayerSenses.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

class FactionRegistry;
class Firearm;
class HealthComponent;
class NpcSpawner;
class NpcWeapon;
class PlayerArsenal;
class PlayerMotor;
class WaypointRoute;
namespace platform {
class AnimationController;
class AudioSource;
class Collider;
class NavMeshAgent;
}  // namespace platform

class AI : public platform::Component, public NpcAgent {
    BL_COMPONENT(AI)
public:
    using Clip = std::shared_ptr<const platform::AudioClip>;
    // The layers the sight ray tests: open-world geometry, character bodies, the player, hit boxes
    // and solid cover.
    static constexpr int kSearchMask = (1 << characterlayers::kWorld) | (1 << characterlayers::kCharacterBody) |
                                       (1 << characterlayers::kPlayer) | (1 << characterlayers::kHitBox) |
                                       (1 << characterlayers::kSolidCover);
    static constexpr const char* kNoNavmeshMessage =
        "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to "
        "navmesh.";

    // --- engine steps ---
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- operations other components call ---
    platform::Routine SpawnNPC();
    platform::Routine RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    void CommandNPC();
    void GoToPosition(glm::vec3 position, bool runToPos) override;
    void ChangeFaction(int factionChange);

    // --- the routines and steps of the agent's behaviour ---
    void CanSeeTarget();
    platform::Routine StandWatch();
    platform::Routine Patrol();
    void TravelToPoint(glm::vec3 position);
    platform::Object* PickNextWaypoint(platform::Object* currentWaypoint, int curWaypointNumber);
    platform::Routine PlayFootSteps();
    platform::Routine AttackTarget();
    platform::Routine Shoot();
    void SearchTarget(glm::vec3 position);
    void InitializeAnim();
    void SetSpeed(float speed);
    platform::Routine UpdateModelYaw();

    // Starts RotateTowards by name, stopping a running one first.
    void StartRotate(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    // The eye point: own position + up x eyeHeight.
    glm::vec3 EyePoint() const;
    // Every agent with the debug drawing on (all of them while ShowAllDebug is set).
    static bool ShowAllDebug();
    static void SetShowAllDebug(bool on);

    // --- read-outs for tools and scripts ---
    platform::Object* CurrentWaypoint() const { return curWayPoint.get(); }
    glm::vec3 HomePosition() const { return startPosition; }
    bool AttackFinished() const { return attackFinished; }
    bool Turning() const { return turning; }
    bool SightBlocked() const { return sightBlocked; }
    bool PursuingLeanPoint() const { return pursueTarget; }
    float SpawnTime() const { return spawnTime; }
    float StepInterval() const { return stepInterval; }
    int JokeCount() const { return jokeCount; }
    bool ActivationHidden() const { return activationFlag; }
    bool CollisionsOff() const { return collisionState; }
    bool CountingBackwards() const { return countBackwards; }
    float Speed() const { return speedAmt; }
    // What the soldier is doing about its enemies now, derived from the alert flags (AlertMode.h).
    AlertMode CurrentAlertMode() const;
    // The same as a word ("idle", "patrol", "alerted", "attacking", "searching"): the read-only
    // scene field "alertMode".
    std::string AlertModeText() const;

    // --- NpcAgent ---
    platform::Component& AgentComponent() override { return *this; }
    int Faction() const override { return factionNum; }
    float EyeHeight() const override { return eyeHeight; }
    bool HeardPlayer() const override { return heardPlayer; }
    bool HuntsPlayer() const override { return huntPlayer; }
    float SneakRangeMod() const override { return sneakRangeMod; }
    platform::Object* Target() const override { return target.get(); }
    NpcAgent* TargetAgent() const override;
    float TargetEyeHeight() const override { return targetEyeHeight; }
    bool TargetVisible() const override { return targetVisible; }
    glm::vec3 LastVisibleTargetPosition() const override { return lastVisibleTargetPosition; }
    void SetTarget(platform::Object* newTarget, NpcAgent* targetAgent, float newTargetEyeHeight) override;
    void SetLastVisibleTargetPosition(glm::vec3 position) override { lastVisibleTargetPosition = position; }
    bool Damaged() const override { return damaged; }
    bool IgnoreFriendlyFire() const override { return ignoreFriendlyFire; }
    bool PlayerIsBehind() const override { return playerIsBehind; }
    void SetAttackedTime(float time) override { attackedTime = time; }
    void MarkDamaged(bool byPlayer) override;
    platform::AudioSource* Voice() const override;
    bool LeadsPlayer() const override { return leadPlayer; }
    bool FollowsPlayer() const override { return followPlayer; }
    bool OrderedMove() const override { return orderedMove; }
    void SetFollowPlayer(bool follow) override { followPlayer = follow; }
    Clip MoveToClip(int which) const override { return which == 1 ? moveToFx1 : moveToFx2; }
    void TurnTowards(glm::vec3 position, float rotationSpeed, float turnTimer) override;
    void SpawnFrom(const SpawnSetup& setup) override;

    // --- scene references: found on enable and first run unless the level sets them ---
    platform::Ref<platform::Object> playerObj;       ///< The player object (the camera controller's player).
    platform::Ref<platform::Object> playerTransform; ///< The player's transform: as the target, the player's body.
    platform::Ref<platform::Object> NPCMgrObj;       ///< The scene object named "NPC Manager", carrying the registry.
    platform::Ref<platform::Object> weaponObj;       ///< Scene data only; no routine reads it.
    platform::Ref<PlayerMotor> FPSWalker;            ///< The player's motor: capsule, lean point, movement flags.
    platform::Ref<NpcWeapon> NpcWeaponComponent;     ///< This character's gun (fires the shots).
    platform::Ref<PlayerArsenal> PlayerArsenalComponent;     ///< The player's weapon set (its firearm makes the noise).
    platform::Ref<HealthComponent> TargetHealthComponent;    ///< Scene data only; no routine reads it.
    platform::Ref<HealthComponent> CharacterHealthComponent; ///< This character's health; body-part hits go to it.
    platform::Ref<NpcSpawner> SpawnerComponent;              ///< The kit's spawner that created this character, if any.
    platform::Ref<FactionRegistry> FactionRegistryComponent; ///< The scene's registry of all agents.
    platform::Ref<platform::NavMeshAgent> agent;             ///< This character's navigation agent.
    std::vector<platform::Ref<platform::Collider>> colliders; ///< Every collider of the own hierarchy.
    platform::Ref<platform::Component> AnimationComponent;    ///< Scene data only; no routine reads it.
    /// The model's animator: integer "AnimState" (0 idle, 1 walk, 2 run, 3 attack), trigger "Attack".
    platform::Ref<platform::AnimationController> AnimControllerComponent;
    platform::Ref<platform::Object> myTransform; ///< The own object, cached on enable.

    // --- spawning, faction and activation ---
    bool spawned = false;           ///< Created by the kit's spawner, which starts SpawnNPC itself (enable does not).
    float randomSpawnChance = 1.0f; ///< Chance to survive the first run. [Limit: 0..1]
    bool recycleNpcObjOnDeath = false; ///< Scene data only; no routine of the agent reads it.
    int factionNum = 1;                ///< 1 on the player's side, 2 enemy, 3 hostile to everybody. [Limit: 1..3]
    bool ignoreFriendlyFire = false;   ///< The player's hits do not turn this character on the player.
    bool playerAttacked = false;       ///< The player hurt this character: an ally then treats the player as an enemy.
    float attackedTime = -16.0f;       ///< Game time of the last hit taken (s); -16 on enable means long ago.
    float activationDistance = 300.0f; ///< Farther from the player the model hides (units). [Limit: >= 0]

    // --- patrol and watch ---
    bool standWatch = false;  ///< Hold the home position instead of walking the route.
    bool patrolOnce = false;  ///< Walk the route once and stand watch at its last waypoint.
    bool walkOnPatrol = true; ///< Walk, not run, between waypoints; also lets the objective pick the route.
    platform::Ref<WaypointRoute> waypointRoute;             ///< The patrol route, walked forth and back.
    std::vector<platform::Ref<WaypointRoute>> waypointpath; ///< Scene data only; no routine reads it.
    int firstWaypoint = 1;         ///< One-based index of the waypoint walked to first. [Limit: 1..route's count]
    float pickNextDestDist = 2.5f; ///< Arrival radius at waypoints, home and the followed player (units). [Limit: > 0]
    std::string pathName;          ///< Scene data only; no routine reads it.

    // --- perception ---
    float eyeHeight = 0.4f; ///< Height of the eye point above the character's origin (units).
    /// Cosine of the half-angle of view: the least dot(forward, direction to the player) for the player to be
    /// in view; -0.3 is about 107 degrees either side. [Limit: -1..1]
    float fieldOfVisision = -0.3f;
    int searchMask = 0;           ///< Layer mask of the sight ray (bit i = layer i); kSearchMask from enable on.
    float attackRange = 30.0f;    ///< Base range for noticing targets (units); 2048 for a hunter. [Limit: >= 0]
    float attackRangeAmt = 30.0f; ///< Notice range in effect: attackRange, six times it for 6 s after a hit (units).
    float listenRange = 30.0f;    ///< Range for hearing gunfire and a target's fight (units). [Limit: >= 0]
    float sneakRangeMod = 0.4f; ///< Factor on the notice range for a crouched player (0.75 of it prone). [Limit: 0..1]
    platform::Ref<platform::Object> target; ///< The player's body, the player's lean point or another character.
    platform::Ref<AI> TargetAIComponent;    ///< The target's agent when the target is a character; none for the player.
    float targetEyeHeight = 0.0f; ///< Aim point's height above the target's position (units); 0 at the lean point.
    bool targetVisible = false;   ///< The target was seen on the last perception tick.
    bool playerIsBehind = false;  ///< The last sight test found the player outside the field of view.
    glm::vec3 lastVisibleTargetPosition{0.0f}; ///< The last known aim point of the target (world).
    platform::RaycastHit attackHit;            ///< The sight ray's hit on the target, from the last clear sight.
    float targetRadius = 0.0f;                 ///< Scene data only; no routine reads it.

    // --- alert: what raised it and how long it lasts ---
    bool huntPlayer = false;     ///< Hunts the player from the start, always knowing where the player is.
    bool heardPlayer = false;    ///< Heard the player's gunfire; cleared when the attack ends.
    bool heardTarget = false;    ///< Heard its target fighting behind cover; cleared when the attack ends.
    bool damaged = false;        ///< A hit made it retarget to its attacker; cleared when the attack loses its target.
    float timeout = 0.0f;        ///< Game time the alert lasts until (s): 6 s after the last sighting or hearing.
    float lastDamageTime = 0.0f; ///< Scene data only; no routine reads it.

    // --- combat ---
    float shootRange = 15.0f;     ///< Longest distance it shoots from (units). [Limit: >= 0]
    float shotDuration = 0.0f;    ///< Base length of a shot's recovery (s). [Limit: >= 0]
    float delayShootTime = 0.35f; ///< Wind-up before a shot, and part of the recovery after it (s). [Limit: >= 0]
    float attackTime = -16.0f;    ///< Game time it is busy with a shot until (s): 2 s after each shot.
    bool cancelRotate = false;    ///< Asks the running turn (RotateTowards) to end.
    float shootAnimSpeed = 1.0f;  ///< Scene data only; no routine of the agent reads it.
    float randShotDelay = 0.75f;  ///< Scene data only; no routine reads it.
    bool followed = false;        ///< Scene data only; no routine reads it.
    glm::vec3 MoveWhileShootNewPosition{0.0f}; ///< Scene data only; no routine that runs reads it.

    // --- voice: taunts and alert lines while attacking ---
    float vocalVol = 0.7f;                        ///< Volume of the voice source. [Limit: 0..1]
    platform::Ref<platform::AudioSource> vocalFx; ///< The voice source, added on every enable.
    std::vector<Clip> tauntSnds;                  ///< Taunts played while attacking.
    bool cancelAttackTaunt = false;               ///< A shot cuts off the voice source.
    float tauntDelay = 2.0f;                      ///< Least time between taunts (s). [Limit: >= 0]
    float tauntChance = 0.5f;                     ///< Chance of a taunt once the delay has passed. [Limit: 0..1]
    float tauntVol = 0.7f;                        ///< Taunt volume. [Limit: 0..1]
    std::vector<Clip> alertSnds;                  ///< Alert lines, one at the start of an attack.
    float alertVol = 0.7f;                        ///< Alert volume. [Limit: 0..1]

    // --- footsteps ---
    std::vector<Clip> footSteps; ///< Footstep clips, one picked at random per step.
    float footStepVol = 0.5f;    ///< Footstep volume. [Limit: 0..1]
    float walkStepTime = 1.0f;   ///< Time between footsteps while walking (s). [Limit: > 0]
    float runStepTime = 1.0f;    ///< Time between footsteps while running (s). [Limit: > 0]

    // --- orders: following, move orders, voice lines, the joke ---
    bool followPlayer = false; ///< Follows the player (toggled by the player's use action).
    bool followOnUse = false;  ///< The player's use action toggles following.
    bool leadPlayer = false;   ///< Left out of the registry's move order.
    bool orderedMove = false;  ///< Ordered to run to startPosition (GoToPosition) and watch there.
    bool playerFollow = false; ///< Scene data only; no routine reads it.
    Clip stayFx1, stayFx2;     ///< "Stay" lines, one picked at random.
    Clip followFx1, followFx2; ///< "Follow" lines, one picked at random.
    Clip moveToFx1, moveToFx2; ///< Move-order lines, played by the registry.
    Clip jokeFx, jokeFx2;      ///< Joke lines.
    int jokeActivate = 33;     ///< Quick uses in a row (each within 0.5 s) that a joke needs. [Limit: >= 0]

    // --- debug ---
    bool drawDebugGizmos = false; ///< Draw this agent's senses (AiDebugDraw) even while the F3 switch is off.

    // --- movement and animation; last of the public fields so that the model's yaw sits beside
    // its state below: the yaw routine reads them every frame ---
    float runSpeed = 6.0f;      ///< Run speed (units/s). [Limit: >= 0]
    float walkSpeed = 1.0f;     ///< Walk speed (units/s); a faster speed plays the run animation. [Limit: >= 0]
    float walkAnimSpeed = 1.0f; ///< Scene data only; no routine reads it.
    float runAnimSpeed = 1.0f;  ///< Scene data only; no routine reads it.
    platform::Ref<platform::Object> objectWithAnims; ///< The model child: animation controller, model yaw.
    float idleYaw = 0.0f;                            ///< Model yaw offset while standing (degrees).
    float movingYaw = 0.0f;                          ///< Model yaw offset while moving (degrees).

private:
    // --- movement and animation state ---
    float yawAmt = 0.0f;          ///< The model's yaw offset now (degrees); turns at 180 degrees/s at most.
    bool yawApplied_ = false;     ///< The model carries yawAmt.
    float stepInterval = 0.0f;    ///< Time between footsteps now (s); -1 while standing.
    float speedAmt = 1.0f;        ///< The speed commanded now (units/s).
    float lastRunTime = 0.0f;     ///< While following: game time of the last switch to running (s).
    bool animInit = false;        ///< The loops wait one frame instead of 0.3 s (InitializeAnim's first toggle).
    bool animInitialized = false; ///< InitializeAnim has toggled once.
    float animSpeed = 0.0f;       ///< Scene data only; no routine reads it.
    float stepTime = 0.0f;        ///< Scene data only; no routine reads it.

    // --- spawning and activation state ---
    glm::vec3 startPosition{0.0f};     ///< Home position (world); also an ordered move's destination.
    float spawnTime = 0.0f;            ///< Game time the spawn routine finished (s); 1 s of grace follows.
    bool collisionState = false;       ///< Collisions with the player's capsule are off (once per enable).
    bool activationFlag = false;       ///< The model is hidden by distance.
    glm::vec3 upVec{0.0f, 1.0f, 0.0f}; ///< Up for eye points; world up from enable on.

    // --- patrol state ---
    platform::Ref<platform::Object> curWayPoint; ///< The waypoint being walked to.
    bool countBackwards = false;                 ///< The route is walked in reverse.

    // --- perception state, from the last tick ---
    platform::Ref<Firearm> FirearmComponent; ///< The player's firearm, cached by the hearing test.
    glm::vec3 targetPos{0.0f};               ///< The target's aim point (world).
    float targetDistance = 0.0f;             ///< Eye-to-aim-point distance (units).
    glm::vec3 targetDirection{0.0f};         ///< Unit direction eye to aim point.
    std::vector<platform::RaycastHit> hits;  ///< The sight ray's hits, in the order the cast returned them.
    bool sightBlocked = false;               ///< The sight line was blocked or out of range.
    bool pursueTarget = false;               ///< The target is the player's lean point.
    float lastVisibleTime = 0.0f;            ///< Scene data only; no routine reads it.
    bool damagedState = false;               ///< Scene data only; no routine reads it.

    // --- combat state ---
    float shootAngle = 3.0f;                ///< Largest aiming error a shot is fired with (degrees). [Limit: 0..180]
    bool attackFinished = true;             ///< False while a shot sequence runs.
    bool turning = false;                   ///< A turn routine runs.
    platform::RoutineId rotateRoutine_ = 0; ///< The running "RotateTowards", if any.
    float lastTauntTime = 0.0f;             ///< Game time of the last taunt or alert line (s).
    bool alertTaunt = false;                ///< The current attack's alert line has played.
    float randomRangeAiMovment = 0.0f;      ///< Scene data only; no routine reads it.

    // --- orders state ---
    float commandedTime = 0.0f; ///< Game time of the last accepted use command (s).
    float talkedTime = 0.0f;    ///< Game time of the last quick use counted toward the joke (s).
    float jokePlaying = 0.0f;   ///< Game time the last joke started (s); -2 x its length on enable.
    int jokeCount = 0;          ///< Quick uses counted so far.

    // --- footsteps state ---
    platform::Ref<platform::AudioSource> footstepsFx; ///< The footstep source, added on every enable.

    static float Now() { return platform::Time::time(); }
    PlayerSenses Senses() const;
    // The player's position (middle of the body capsule) and the position of any other target.
    glm::vec3 PositionOf(const platform::Object& o) const;
    bool TargetIsPlayerBody() const;
    bool TargetIsLeanPoint(const PlayerSenses& s) const;
    void SetTargetToPlayer(const PlayerSenses& s);
    void UpdateActivation(float d);
    // The common steps of the watch and patrol ticks: the notice range, the player's collisions
    // off, and a look that waits for the attack it starts.
    void NoticeRange();
    void PlayerCollisions();
    platform::Routine Look();
    void StopMoving();
    void FollowPlayerStep(bool patrolVariant);
    void PlayVoice(const Clip& clip, float volume);
    void PlayLine(const Clip& a, const Clip& b);
    void RouteFromObjective();
    void RestartRoutine(const char* name, platform::Routine routine);
    std::vector<platform::Ref<platform::Object>> HitObjects() const;
    platform::Ref<platform::Object> AttackHitObject() const;
};

static_assert(AI::kSearchMask == 1059841, "the sight mask of the level data: layers 0, 10, 11, 13 and 20");
static_assert(AI::kSearchMask == static_cast<int>(characterlayers::kSightMask));
