// Enable, first run and the spawn routine of the agent (AI.h).
#include "game/ai/AI.h"

#include "game/mission/GameController.h"
#include "game/mission/ObjectiveHandler.h"
#include "game/saved/SavedKeys.h"
#include "kit/characters/FactionRegistry.h"
#include "kit/characters/HealthComponent.h"
#include "kit/characters/NpcSpawner.h"
#include "kit/characters/NpcWeapon.h"
#include "kit/characters/WaypointRoute.h"
#include "kit/player/PlayerMotor.h"
#include "kit/weapons/PlayerArsenal.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

#include <string>

using platform::NextFrame;
using platform::Object;
using platform::Ref;
using platform::Routine;
using platform::WaitSeconds;

// --- enable and first run ---

void AI::OnEnable() {
    myTransform = &object();
    upVec = {0.0f, 1.0f, 0.0f};
    startPosition = transform().position();
    timeout = 0.0f;
    // A negative start puts the last hit before time zero, so even at clock 0 the time since then
    // already reads 16 seconds.
    attackedTime = -16.0f;
    // Set two clip lengths before time zero: a 3 second clip gives -6, so a fresh agent does not
    // look as if it had just told a joke.
    if (jokeFx) jokePlaying = -2.0f * static_cast<float>(jokeFx->Length());
    collisionState = false;
    // Each call adds a separate source, so footsteps and voice keep their own volume and one can
    // play over the other. The sound is positional and fades linearly to its limit at 10 units.
    auto addSource = [&](float volume) {
        auto& s = object().AddComponent<platform::AudioSource>();
        s.spatialBlend = 1.0f;
        s.volume = volume;
        s.pitch = 1.0f;
        s.dopplerLevel = 0.0f;
        s.bypassEffects = s.bypassListenerEffects = s.bypassReverbZones = true;
        s.maxDistance = 10.0f;
        s.rolloffMode = platform::AudioRolloffMode::Linear;
        s.playOnAwake = false;
        return Ref<platform::AudioSource>(&s);
    };
    footstepsFx = addSource(footStepVol);
    vocalFx = addSource(vocalVol);
    searchMask = kSearchMask;
    // SpawnNPC compares this with the agent's own object: after the fallback they are equal, and
    // no separate model yaw routine is started.
    if (!objectWithAnims) objectWithAnims = &object();
    AnimControllerComponent = objectWithAnims->GetComponent<platform::AnimationController>();
    playerObj = PlayerSenses::FindPlayer();
    playerTransform = playerObj;
    PlayerArsenalComponent = PlayerSenses::ArsenalOf(playerObj.get());
    FPSWalker = PlayerSenses::MotorOf(playerObj.get());
    NpcWeaponComponent = GetComponent<NpcWeapon>();
    CharacterHealthComponent = GetComponent<HealthComponent>();
    // Enabling can happen more than once, so the list is emptied first; otherwise each collider
    // would be listed again.
    colliders.clear();
    for (auto* c : object().GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);
    // On the first enable this copy is taken before SpawnNPC can raise `attackRange` for a hunter,
    // so it holds the configured range.
    attackRangeAmt = attackRange;
    if (auto* anim = AnimControllerComponent.get()) anim->SetInteger("AnimState", 0);
    // An agent that came through SpawnFrom has its routine started there, so enabling does not
    // start another.
    if (!spawned) {
        StopAllRoutines();
        StartRoutine("SpawnNPC", SpawnNPC());
    }
}

void AI::OnStart() {
    NPCMgrObj = platform::Find(FactionRegistry::kObjectName);
    FactionRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<FactionRegistry>() : nullptr;
    // Without a registry the agent logs the error and carries on unregistered.
    if (FactionRegistry* registry = FactionRegistryComponent.get())
        registry->Register(*this);
    else
        platform::Log::Error("AI " + object().path() + ": no \"NPC Manager\" object with a FactionRegistry");
    // The player that owns the main camera replaces the one found in OnEnable, but only when
    // controller, camera and owner all exist.
    if (GameController* controller = GameController::Instance.get())
        if (Object* camera = controller->mainCamera.get())
            if (Object* player = PlayerSenses::PlayerOfCamera(*camera)) playerObj = player;
    agent = GetComponent<platform::NavMeshAgent>();
    // A roll above the chance removes the agent: with a chance of 0.3, a roll of 0.5 destroys it
    // and a roll of 0.2 keeps it.
    if (platform::Random::Value() > randomSpawnChance) platform::Destroy(object());
    RouteFromObjective();
}

// Takes the patrol route from the last object tied to the current objective step. Each index is
// checked before it is used, and a failed check leaves `waypointRoute` as it was.
void AI::RouteFromObjective() {
    ObjectiveHandler* tracker = ObjectiveHandler::instance.get();
    if (!walkOnPatrol || !tracker) return;
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index.
    if (tracker->currentLevel < 0 || tracker->currentLevel >= static_cast<int>(tracker->AllObjectives.size())) return;
    const Level& level = tracker->AllObjectives[static_cast<std::size_t>(tracker->currentLevel)];
    if (tracker->Progress < 0 || tracker->Progress >= static_cast<int>(level.All.size())) return;
    const std::vector<AssociatedObject>& objects =
        level.All[static_cast<std::size_t>(tracker->Progress)].AsociatedObjects;
    if (objects.empty()) return;
    const AssociatedObject& last = objects.back();
    // The two tests run in order, so the city route replaces the desert one when both keys are 1.
    // When neither is 1 the route stays unchanged.
    if (platform::Prefs::GetInt(SavedKeys::Desert) == 1) waypointRoute = last.waypointPath;
    if (platform::Prefs::GetInt(SavedKeys::City) == 1) waypointRoute = last.waypointPathCity;
}

void AI::OnDisable() {
    // This also ends a SpawnNPC that is still waiting; the next OnEnable begins it again for
    // agents that are not `spawned`.
    StopAllRoutines();
    yawApplied_ = false;
}

void AI::OnDestroy() {}

// Passes a spawner's choices to the agent and restarts SpawnNPC, which reads them after its first
// wait. The fields must therefore be set before the routine starts.
void AI::SpawnFrom(const SpawnSetup& setup) {
    SpawnerComponent = setup.spawner;
    // The flag is only raised here: a setup without it leaves an agent that already hunts as a
    // hunter.
    if (setup.huntPlayer) huntPlayer = true;
    spawned = true;
    waypointRoute = setup.waypointRoute;
    // With this off, RouteFromObjective returns at once, so a later OnStart cannot replace the
    // spawner's route. Clearing `standWatch` as well lets SpawnNPC take the route branch.
    walkOnPatrol = false;
    standWatch = false;
    firstWaypoint = setup.firstWaypoint;
    // The spawn routine the agent began on its own enable only waited so far: start it afresh.
    StopAllRoutines();
    StartRoutine("SpawnNPC", SpawnNPC());
}

// --- spawning ---

Routine AI::SpawnNPC() {
    // The route and hunt flag are read after this wait, so whatever OnStart or SpawnFrom sets in
    // the meantime counts.
    co_await WaitSeconds(0.1f);
    agent = GetComponent<platform::NavMeshAgent>();
    platform::NavMeshAgent* nav = agent.get();
    if (!nav) {
        platform::Log::Debug(kNoNavmeshMessage);
        co_return;
    }
    nav->SetEnabled(false);
    nav->SetEnabled(true);
    nav->speed = runSpeed;
    nav->acceleration = 60.0f;
    // An agent not yet on the mesh gets one more frame to land there before the spawn is given up.
    if (!nav->isOnNavMesh()) co_await NextFrame();
    // The component may be gone after the wait, so the test goes through the `agent` reference and
    // not the raw `nav` pointer.
    if (!agent || !agent->isOnNavMesh()) {
        platform::Log::Debug(kNoNavmeshMessage);
        co_return;
    }
    spawnTime = Now();
    // A re-spawn (a watcher told to hunt) keeps one footstep and one yaw routine.
    RestartRoutine("PlayFootSteps", PlayFootSteps());
    if (objectWithAnims && objectWithAnims.get() != &object()) RestartRoutine("UpdateModelYaw", UpdateModelYaw());

    if (huntPlayer) {
        const PlayerSenses s = Senses();
        factionNum = 2;
        if (!playerTransform) co_return;
        // Must come before the next line, which dereferences `target`.
        SetTargetToPlayer(s);
        lastVisibleTargetPosition = PositionOf(*target) + target->transform().up() * targetEyeHeight;
        attackRange = 2048.0f;
        RestartRoutine("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        const glm::vec3 playerPos = PositionOf(*playerTransform);
        TravelToPoint(playerPos);
        platform::Log::Debug("hunt");
        platform::Log::Debug("the distance is 2" + std::to_string(glm::distance(playerPos, transform().position())));
        co_return;
    }
    WaypointRoute* route = waypointRoute.get();
    if (!standWatch && route) {
        // `firstWaypoint` counts from 1: on a route of 4, the values 1 to 4 pass and select
        // entries 0 to 3, while 0 and 5 are logged and end the routine.
        if (firstWaypoint < 1 || firstWaypoint > route->Count()) {
            platform::Log::Error("AI " + object().path() + ": firstWaypoint " + std::to_string(firstWaypoint) +
                                 " is outside the route's " + std::to_string(route->Count()) + " waypoints");
            co_return;
        }
        // An empty entry falls through to the standing watch below.
        if (Object* first = route->At(firstWaypoint - 1)) {
            curWayPoint = first;
            speedAmt = runSpeed;
            // The first waypoint replaces the place where the agent was enabled as its start
            // position.
            startPosition = first->transform().position();
            TravelToPoint(startPosition);
            StartRoutine("Patrol", Patrol());
            co_return;
        }
    }
    // Reached when the agent stands watch, has no route, or its first waypoint is empty;
    // `startPosition` is then still the place recorded in OnEnable.
    TravelToPoint(startPosition);
    StartRoutine("StandWatch", StandWatch());
}
