#pragma once
// The thinking of every non-player character, enemy or ally, on its root object. It holds the
// character's configuration and state and drives it through timed routines: a spawn routine that
// puts it on the navmesh and picks its behaviour; watch (hold a home position) or patrol (walk a
// route forth and back) as the idle behaviour; an attack loop while a target is seen or heard,
// with timed shot sequences and turns; footsteps and the model's yaw for its whole life. Its senses
// (CanSeeTarget) run once per thinking tick, about three times a second.
//
// Positions: the eye point is `eyeHeight` above the character's origin (the soldier template stands on
// its feet and sets its own eye height); the player's position is the middle of its body capsule.
#include "kit/characters/NpcAgent.h"
#include "kit/characters/PlayerSenses.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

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
    static constexpr int kSearchMask = 1059841;  // layers 0, 10, 11, 13, 20
    static constexpr const char* kNoNavmeshMessage =
        "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to "
        "navmesh.";

    // --- fields, in the order scene data lists them ---
    bool spawned = false;
    platform::Ref<platform::Object> playerObj;
    platform::Ref<platform::Object> playerTransform;
    platform::Ref<platform::Object> NPCMgrObj;
    platform::Ref<platform::Object> weaponObj;
    platform::Ref<PlayerMotor> FPSWalker;
    platform::Ref<NpcWeapon> NpcWeaponComponent;
    platform::Ref<PlayerArsenal> PlayerArsenalComponent;
private:
    platform::Ref<Firearm> FirearmComponent;
public:
    platform::Ref<HealthComponent> TargetHealthComponent;
    platform::Ref<HealthComponent> CharacterHealthComponent;
    platform::Ref<NpcSpawner> SpawnerComponent;
    platform::Ref<FactionRegistry> FactionRegistryComponent;
    platform::Ref<AI> TargetAIComponent;
    platform::Ref<platform::NavMeshAgent> agent;
    std::vector<platform::Ref<platform::Collider>> colliders;
private:
    bool collisionState = false;
public:
    platform::Ref<platform::Component> AnimationComponent;
    platform::Ref<platform::AnimationController> AnimControllerComponent;
private:
    float animSpeed = 0.0f;
public:
    bool recycleNpcObjOnDeath = false;
    platform::Ref<platform::Object> objectWithAnims;
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
private:
    float speedAmt = 1.0f;
    float lastRunTime = 0.0f;
public:
    float idleYaw = 0.0f;
    float movingYaw = 0.0f;
private:
    float yawAmt = 0.0f;
    bool yawApplied_ = false; // the model carries yawAmt (kept beside it: both are read every frame)
public:
    int factionNum = 1;
    bool ignoreFriendlyFire = false;
    bool playerAttacked = false;
    float attackedTime = -16.0f;
    platform::Ref<platform::Object> myTransform;
private:
    glm::vec3 upVec{0.0f, 1.0f, 0.0f};
public:
    bool huntPlayer = false;
    bool patrolOnce = false;
    bool walkOnPatrol = true;
private:
    platform::Ref<platform::Object> curWayPoint;
public:
    platform::Ref<WaypointRoute> waypointRoute;
    std::vector<platform::Ref<WaypointRoute>> waypointpath;
    int firstWaypoint = 1;
    bool standWatch = false;
    bool followPlayer = false;
    bool followOnUse = false;
    bool leadPlayer = false;
    bool orderedMove = false;
    bool playerFollow = false;
private:
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0.0f;
    float talkedTime = 0.0f;
    bool countBackwards = false;
public:
    float pickNextDestDist = 2.5f;
private:
    glm::vec3 startPosition{0.0f};
    float spawnTime = 0.0f;
public:
    float vocalVol = 0.7f;
    Clip stayFx1, stayFx2;
    Clip followFx1, followFx2;
    Clip moveToFx1, moveToFx2;
    Clip jokeFx, jokeFx2;
    int jokeActivate = 33;
private:
    float jokePlaying = 0.0f;
    int jokeCount = 0;
public:
    std::vector<Clip> tauntSnds;
    bool cancelAttackTaunt = false;
private:
    float lastTauntTime = 0.0f;
public:
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<Clip> alertSnds;
    float alertVol = 0.7f;
private:
    bool alertTaunt = false;
public:
    platform::Ref<platform::AudioSource> vocalFx;
private:
    platform::Ref<platform::AudioSource> footstepsFx;
public:
    std::vector<Clip> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
private:
    float stepInterval = 0.0f;
    float stepTime = 0.0f;
public:
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float shootAnimSpeed = 1.0f;
    float attackRangeAmt = 30.0f;
    float sneakRangeMod = 0.4f;
private:
    float shootAngle = 3.0f;
public:
    float delayShootTime = 0.35f;
    float randShotDelay = 0.75f;
    float eyeHeight = 0.4f;
    bool drawDebugGizmos = false;
    platform::Ref<platform::Object> target;
    bool targetVisible = false;
private:
    float lastVisibleTime = 0.0f;
    glm::vec3 targetPos{0.0f};
public:
    float targetRadius = 0.0f;
    float attackTime = -16.0f;
private:
    bool attackFinished = true;
    bool turning = false;
public:
    bool cancelRotate = false;
    bool followed = false;
private:
    float targetDistance = 0.0f;
    glm::vec3 targetDirection{0.0f};
    std::vector<platform::RaycastHit> hits;
    bool sightBlocked = false;
public:
    bool playerIsBehind = false;
    float targetEyeHeight = 0.0f;
private:
    bool pursueTarget = false;
public:
    glm::vec3 lastVisibleTargetPosition{0.0f};
    float timeout = 0.0f;
    bool heardPlayer = false;
    bool heardTarget = false;
    bool damaged = false;
private:
    bool damagedState = false;
public:
    float lastDamageTime = 0.0f;
    int searchMask = 0;
    platform::RaycastHit attackHit;
    float fieldOfVisision = -0.3f;
    float activationDistance = 300.0f;
    std::string pathName;
private:
    bool activationFlag = false;
public:
    glm::vec3 MoveWhileShootNewPosition{0.0f};
private:
    float randomRangeAiMovment = 0.0f;

public:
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

private:
    friend struct AIFields;
    PlayerSenses Senses() const;
    // The player's position (middle of the body capsule) and the position of any other target.
    glm::vec3 PositionOf(const platform::Object& o) const;
    bool TargetIsPlayerBody() const;
    bool TargetIsLeanPoint(const PlayerSenses& s) const;
    void SetTargetToPlayer(const PlayerSenses& s);
    void UpdateActivation(float d);
    // Notice range, player collisions and look; true when an attack ran.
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
    platform::RoutineId rotateRoutine_ = 0; // the running "RotateTowards", if any
    platform::Ref<platform::Object> AttackHitObject() const;
};
